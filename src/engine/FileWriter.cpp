#include "engine/FileWriter.h"

namespace pentra {

void TFileWriter::SetFileName(std::string fileName) {
  fileName_ = std::move(fileName);
  ExpandFilePath();
}

void TFileWriter::ExpandFilePath() { filePath_ = fileName_; }

void TFileWriter::InitBySourceTableStruct(const TTableStruct& sourceStruct) {}

TFieldType TFileWriter::SourceFieldType(int i) const {
  if (i < 0 || i >= static_cast<int>(sourceFieldNames_.size())) return TFieldType::ftUnknown;
  const auto found = sourceFieldTypes_.find(sourceFieldNames_[i]);
  return found == sourceFieldTypes_.end() ? TFieldType::ftUnknown : found->second;
}

}  // namespace pentra
