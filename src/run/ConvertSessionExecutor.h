#pragma once
// Runs a conversion session: every item of its item map in turn through one row loop,
// success and failure per item, the run's report lines, and the succeeded items handed back
// to the source set (an N To 1 folder then moves those files when asked to, having checked
// before the first item that it can).
#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GridDataConverter.h"
#include "run/SessionExecutor.h"
#include "session/ConvertItem.h"

namespace pentra {

class TConvertSession;
class TConvertOutputer;
class TBatchOutputer;

class TConvertSessionExecutor : public TSessionExecutor {
public:
  // The session must be a TConvertSession; its item goes to the row loop.
  void SetSession(TTaskSession& session) override;
  // A TConvertOutputer also listens to the row loop's status.
  void SetOutputer(TOutputer* outputer) override;
  // The per-item table of an N To 1 run (not owned).
  void SetBatchOutputer(TBatchOutputer* batchOutputer) { batchOutputer_ = batchOutputer; }
  // Called after every row (a window's display, a terminal's progress line).
  void SetProgressHook(std::function<void()> hook) { converter_.SetProgressHook(std::move(hook)); }
  // The "NotCreateEmptyExportFile" setting: a source without rows is not converted.
  void SetNotCreateEmptyExportFile(bool on) { converter_.SetNotCreateEmptyExportFile(on); }

  // When the session's context says the run has a window, the session is first dumped to
  // "recent." + its extension in the application data folder. Errors of single items are
  // reported and the next item runs, except after a failure of the destination itself,
  // which ends the run.
  bool Execute() override;
  // Stops the row loop between two rows; the items after the current one are not tried.
  void Stop() override;

  // The names of the items that failed or ended "Partly" in the last run.
  const std::vector<std::string>& FailedItems() const { return failedItems_; }
  const std::vector<std::string>& SucceededItems() const { return succeededItems_; }
  long long TotalRows() const { return totalRows_; }
  const TConvertStatus& Status() { return converter_.Status(); }

  // "tables", "collections" or "files" for the session's source type.
  static std::string KindWord(std::string_view sourceType);

protected:
  virtual void ConvertAll();

private:
  void DumpTemplate();
  // Configures, converts and finishes item i; a failing item goes to the failed list.
  void ConvertOne(int index);
  // The source set finishes the succeeded items (an N To 1 folder moves their files); an
  // item it could not finish becomes a failed one.
  void FinishItems();
  // An item that kept rows before it failed ends "Partly" with them, else "Failed".
  void ReportItemFailure(const std::string& place, const std::string& message, int keptRows = 0);
  void ReportItemState(std::string_view state, int rows);
  // Says so when some rejected row of the item could not go to a bad-row file.
  void ReportUnsavedBadRows();
  void ReportSummary(int attempted);
  // The line goes to the outputer and to the debug log.
  void Report(std::string_view text);
  void Output(std::string_view text);

  std::atomic<bool> stopped_{false};
  int itemCount_ = 0;
  long long totalRows_ = 0;
  TConvertSession* session_ = nullptr;
  TConvertItem item_;  // the run's: refilled for each source-to-table pair
  TGridDataConverter converter_;
  TConvertOutputer* convertOutputer_ = nullptr;
  TBatchOutputer* batchOutputer_ = nullptr;
  std::vector<std::string> failedItems_;
  std::vector<std::string> succeededItems_;
};

}  // namespace pentra
