#pragma once
// A writer into a file: its path (with date placeholders), its encoding and its columns.
#include <map>
#include <string>
#include <vector>

#include "db/FieldType.h"
#include "rows/DataWriter.h"

namespace pentra {

class TFileWriter : public TDataWriter {
public:
  void SetFileName(std::string fileName);
  const std::string& FileName() const { return fileName_; }
  // The path the file is written to: the file name with its date placeholders expanded.
  const std::string& FilePath() const { return filePath_; }
  void SetEncoding(std::string encoding) { encoding_ = std::move(encoding); }
  const std::string& Encoding() const { return encoding_; }
  void SetWriteFieldNames(std::vector<std::string> names) { writeFieldNames_ = std::move(names); }

  std::vector<std::string> GetFieldNames() const override { return writeFieldNames_; }
  std::string GetDescription() const override { return "To File: " + filePath_; }
  // Takes the write field names (when none are set), the source field names and types.
  void InitBySourceTableStruct(const TTableStruct& sourceStruct) override;

protected:
  // Expands the placeholders anew, from the clock at this moment.
  void ExpandFilePath();
  const std::vector<std::string>& WriteFieldNames() const { return writeFieldNames_; }
  // The source field type of column i; ftUnknown when the source gave none.
  TFieldType SourceFieldType(int i) const;

private:
  std::string sourceName_;
  std::map<std::string, TFieldType> sourceFieldTypes_;
  std::string encoding_;
  std::string fileName_;
  std::string filePath_;
  std::vector<std::string> writeFieldNames_;
  std::vector<std::string> sourceFieldNames_;
};

}  // namespace pentra
