#include "engine/DBWriter.h"

#include "db/TableStruct.h"

namespace pentra {

TDBWriter::TDBWriter() = default;
TDBWriter::~TDBWriter() = default;

void TDBWriter::SetTableStruct(TTableStruct* tableStruct) {
  struct_ = tableStruct;
  sqlCreator_.SetTableStruct(tableStruct);
}

std::vector<std::string> TDBWriter::GetFieldNames() const { return struct_->FieldNames(); }

void TDBWriter::ReadSourceSample(const TSampleRows& samples) {
  if (struct_->HasAutoDetectFormats()) struct_->ReadSourceSample(samples);
  sqlCreator_.ReadSamples(samples);
}

}  // namespace pentra
