#include "engine/SqlWriter.h"

#include "db/TableStruct.h"

namespace pentra {

void TSqlWriter::SetTableStruct(TTableStruct* tableStruct) {
  struct_ = tableStruct;
  sqlCreator_.SetTableStruct(tableStruct);
  SetWriteFieldNames(tableStruct->FieldNames());
}

void TSqlWriter::BeforeWork() {
  sqlCreator_.Prepare();
  sqlCreator_.CheckUpdateKey();
  OpenFile();
  if (sqlCreator_.WriteMode() == TWriteMode::Replace) WriteText(sqlCreator_.GetDeleteSql() + ";\r\n");
  template_ = sqlCreator_.GetWriteSql() + ";\r\n";
}

void TSqlWriter::InitBySourceTableStruct(const TTableStruct& sourceStruct) {
  TFileWriter::InitBySourceTableStruct(sourceStruct);
  std::vector<std::string> numeric;
  for (const std::string& name : sourceStruct.FieldNames())
    if (IsNumericType(sourceStruct.FieldType(name))) numeric.push_back(name);
  sqlCreator_.SetNumericFieldNames(std::move(numeric));
}

void TSqlWriter::ReadSourceSample(const TSampleRows& samples) { struct_->ReadSourceSampleForToFile(samples); }

}  // namespace pentra
