#pragma once
// The row loop over a TConvertItemBase: reader column i feeds writer column i; rejected
// rows go to the item's bad-row file.
#include <string_view>

#include "engine/IterativeConverter.h"

namespace pentra {

class TConvertItemBase;
class TDataReader;
class TDataWriter;
class TBadFileCreator;

class TGridDataConverter : public TIterativeConverter {
public:
  void SetConvertItem(TConvertItemBase* item) { item_ = item; }  // not owned
  // The "NotCreateEmptyExportFile" setting: a source without rows is not converted at all.
  void SetNotCreateEmptyExportFile(bool on) { notCreateEmptyExportFile_ = on; }

  // Ends a writer that an N To 1 run started and no source ended, e.g. when its last
  // source failed before its loop. Rows written so far are then committed.
  void EndPendingWork();

protected:
  void Init() override;
  void StartConvert() override;
  void DoAfterConvertAll() override;
  void EndConvert() override;
  void Cleanup() override;
  bool IsNothingToDo() override;
  bool HasNext() override;
  void Next() override;
  void ConvertOneRecord() override;
  bool IsTotalUnknown() override;
  void CalcTotalRows() override;
  void RefreshTotal() override;
  int GetRecNo() override;
  void AbortConvert() override;

private:
  void StartWriter();
  // Whether this source ends the writer: 1 To 1, the last N To 1 source, or a stopped run.
  bool EndsWriter() const;
  void EndWriter();
  // The rows of a source are permanent when it ends, however it ends: the writer is ended
  // when this source ends it, else committed, so a later source cannot lose them.
  void FinishSource();

  // The current row goes to the bad-row file; when no file can take it, its values go to
  // the log with the reason.
  void SetAside();
  void HandleReadError(std::string_view message);
  void HandleSetValueError(int column, std::string_view value, std::string_view message);
  void HandleWriteError(std::string_view message);
  void LogWriteError(std::string_view message);

  TConvertItemBase* item_ = nullptr;
  int columnCount_ = 0;
  TDataReader* reader_ = nullptr;
  TDataWriter* writer_ = nullptr;
  TBadFileCreator* badFile_ = nullptr;
  // The writer whose BeforeWork ran and whose AfterWork has not: an N To 1 set keeps it
  // across sources.
  TDataWriter* startedWriter_ = nullptr;
  bool notCreateEmptyExportFile_ = false;
  // The reader could not read the row it stands on (its Next raised).
  bool rowUnread_ = false;
  // The reader had its row count when the loop started, or has given it since.
  bool totalKnown_ = true;
};

}  // namespace pentra
