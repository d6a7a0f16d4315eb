/*
 * Keeps a file writer's name and expanded path. It also records the source table's field names and
 * types, so the type of column i can be looked up.
 */
#include "engine/FileWriter.h"

#include "db/TableStruct.h"
#include "values/TimeText.h"

namespace pentra {

void TFileWriter::SetFileName(std::string fileName) {
  fileName_ = std::move(fileName);
  // The path is expanded at once, so FilePath is usable before work starts.
  // TFlatFileWriter::OpenFile expands it again when the file is created.
  ExpandFilePath();
}

void TFileWriter::ExpandFilePath() { filePath_ = ExpandDatePlaceholders(fileName_); }

void TFileWriter::InitBySourceTableStruct(const TTableStruct& sourceStruct) {
  sourceName_ = sourceStruct.TableName();
  sourceFieldNames_ = sourceStruct.FieldNames();
  // Names already set by SetWriteFieldNames take precedence over the source's names.
  if (writeFieldNames_.empty()) writeFieldNames_ = sourceFieldNames_;
  sourceFieldTypes_.clear();
  for (const std::string& name : sourceFieldNames_) sourceFieldTypes_[name] = sourceStruct.FieldType(name);
}

TFieldType TFileWriter::SourceFieldType(int i) const {
  // An out-of-range index gives ftUnknown instead of throwing.
  if (i < 0 || i >= static_cast<int>(sourceFieldNames_.size())) return TFieldType::ftUnknown;
  const auto found = sourceFieldTypes_.find(sourceFieldNames_[static_cast<size_t>(i)]);
  return found == sourceFieldTypes_.end() ? TFieldType::ftUnknown : found->second;
}

}  // namespace pentra
