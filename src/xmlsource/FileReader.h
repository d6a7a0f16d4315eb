#pragma once
// The base of readers whose source is one file: the file itself, its optional "FileName"
// column, its description and its bad-row file.
#include <cstdint>
#include <string>
#include <vector>

#include "rows/DataReader.h"

namespace pentra {

// The file's name without its extension, nor a compressed file's suffix before it:
// "a.xml.gz" -> "a", "a.gz" -> "a", "a.b.xml" -> "a.b".
std::string FileNameStem(const std::string& path);

class TFileReader : public TDataReader {
public:
  // Fails with "Can not find file: " + path or "The file is empty: " + path.
  void SetFileName(const std::string& path);
  const std::string& FileName() const { return fileName_; }
  // The lines of the file's content when the reader needs them (counted once per version
  // of the file, when first asked: a compressed file is unpacked for it); else 0.
  int64_t LineCount() const;

  // The reader shows one extra last column "FileName" holding the file's name: its path
  // below the base folder when one is set and holds the file, else its name alone; without
  // the extension, it also loses a compressed file's suffix ("day/a.xml.gz" -> "day/a").
  void SetAddFileNameColumn(bool on) { addFileNameColumn_ = on; }
  void SetFileNameWithoutExtension(bool on);
  void SetFileNameBase(const std::string& folder);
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
  // Describes the file in the debug log, once per path and process, when the log keeps
  // debug lines.
  void LogFileInfo() const;

private:
  bool IsFileNameColumn(int i) const;
  void UpdateFileNameValue();

  bool addFileNameColumn_ = false;
  bool fileNameWithoutExtension_ = false;
  std::string fileNameBase_;
  std::string fileName_;
  std::string fileNameValue_;  // what the "FileName" column shows
  std::vector<std::string> columnNames_;
};

}  // namespace pentra
