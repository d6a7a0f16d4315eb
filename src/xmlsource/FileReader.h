#pragma once
// The base of readers whose source is one file: the file itself, its optional "FileName"
// column, its description and its bad-row file.
#include <cstdint>
#include <string>
#include <vector>

#include "rows/DataReader.h"

namespace pentra {

class TFileReader : public TDataReader {
public:
  // Fails with "Can not find file: " + path or "The file is empty: " + path; counts the
  // file's lines when the reader needs them.
  void SetFileName(const std::string& path);
  const std::string& FileName() const { return fileName_; }
  int64_t LineCount() const { return lineCount_; }

  // The reader shows one extra last column "FileName" holding the file's name.
  void SetAddFileNameColumn(bool on) { addFileNameColumn_ = on; }
  void SetFileNameWithoutExtension(bool on);
  bool AddFileNameColumn() const { return addFileNameColumn_; }

  const std::vector<std::string>& ColumnNames() const { return columnNames_; }

  std::string GetFieldName(int i) const override;
  std::string GetValue(int i) override;
  std::string_view FilteredValueView(int i) override;
  int GetFieldCount() const override;
  std::string GetDescription() const override;
  std::string GetBadFileName() const override;

  virtual bool NeedContentSample() const { return true; }
  virtual bool NeedLineCount() const { return true; }
  // The value of column i of the file's own columns in the current row; valid until the
  // reader moves.
  virtual std::string_view GetFieldValue(int i) = 0;

protected:
  void SetColumnNames(std::vector<std::string> names) { columnNames_ = std::move(names); }
  // Describes the file in the debug log, once per path and process.
  void LogFileInfo() const;

private:
  bool IsFileNameColumn(int i) const;
  void UpdateFileNameValue();

  bool addFileNameColumn_ = false;
  bool fileNameWithoutExtension_ = false;
  int64_t lineCount_ = 0;
  std::string fileName_;
  std::string fileNameValue_;  // what the "FileName" column shows
  std::vector<std::string> columnNames_;
};

}  // namespace pentra
