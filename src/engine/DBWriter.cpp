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

bool TDBWriter::NeedReadSourceSample() const { return struct_->HasAutoDetectFormats(); }

void TDBWriter::ReadSourceSample(const TSampleRows& samples) { struct_->ReadSourceSample(samples); }

}  // namespace pentra
