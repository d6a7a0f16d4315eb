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
  statement_ = sqlCreator_.SplitAtParameters(sqlCreator_.GetWriteSql() + ";\r\n");
  literals_.assign(static_cast<size_t>(sqlCreator_.FieldCount()), std::string());
}

void TSqlWriter::NewRecord() {
  for (std::string& literal : literals_) literal = "null";
}

void TSqlWriter::SetValue(int i, std::string_view text) { literals_[static_cast<size_t>(i)] = sqlCreator_.Literal(i, text); }

void TSqlWriter::Write() {
  line_.clear();
  for (const TSqlCreator::TStatementPart& part : statement_) {
    line_ += part.text;
    if (part.column >= 0) line_ += literals_[static_cast<size_t>(part.column)];
  }
  WriteRow(line_);
}

void TSqlWriter::InitBySourceTableStruct(const TTableStruct& sourceStruct) {
  TFileWriter::InitBySourceTableStruct(sourceStruct);
  std::vector<std::string> numeric;
  for (const std::string& name : sourceStruct.FieldNames())
    if (IsNumericType(sourceStruct.FieldType(name))) numeric.push_back(name);
  sqlCreator_.SetNumericFieldNames(std::move(numeric));
}

void TSqlWriter::ReadSourceSample(const TSampleRows& samples) {
  struct_->ReadSourceSampleForToFile(samples);
  sqlCreator_.ReadSamples(samples);
}

}  // namespace pentra
