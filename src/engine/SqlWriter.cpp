/*
 * Collects the plan's inputs (fields, numeric fields, samples) before the work, makes the plan in
 * BeforeWork, then writes each row by filling the pre-split statement with that row's literals.
 */
#include "engine/SqlWriter.h"

#include "db/TableStruct.h"

namespace pentra {

void TSqlWriter::SetPlanSource(TImportPlanSource source) {
  planSource_ = std::move(source);
  SetWriteFieldNames(planSource_.fields);
}

void TSqlWriter::BeforeWork() {
  // The plan is made only here, so samples and numeric fields read before the work shape it.
  plan_ = MakeImportPlan(planSource_);
  sqlCreator_.Prepare(plan_);
  OpenFile();
  // In Replace mode, the script first empties the table.
  if (plan_.writeMode == TWriteMode::Replace) WriteText(plan_.sql.clear + ";\r\n");
  statement_ = sqlCreator_.SplitAtParameters(plan_.WriteSql() + ";\r\n");
  literals_.assign(static_cast<size_t>(sqlCreator_.FieldCount()), std::string());
}

void TSqlWriter::NewRecord() {
  // Columns that a row never sets are written as NULL.
  for (std::string& literal : literals_) literal = "null";
}

void TSqlWriter::SetValue(int i, std::string_view text) { literals_[static_cast<size_t>(i)] = sqlCreator_.Literal(i, text); }

void TSqlWriter::Write() {
  line_.clear();
  for (const TSqlCreator::TStatementPart& part : statement_) {
    line_ += part.text;
    // Each literal follows its part's text; the last part has column -1 and adds none.
    if (part.column >= 0) line_ += literals_[static_cast<size_t>(part.column)];
  }
  WriteRow(line_);
}

void TSqlWriter::InitBySourceTableStruct(const TTableStruct& sourceStruct) {
  TFileWriter::InitBySourceTableStruct(sourceStruct);
  std::vector<std::string> numeric;
  for (const std::string& name : sourceStruct.FieldNames())
    if (IsNumericType(sourceStruct.FieldType(name))) numeric.push_back(name);
  planSource_.numericFields = std::move(numeric);
}

void TSqlWriter::ReadSourceSample(const TSampleRows& samples) {
  planSource_.samples = samples;
  planSource_.formatsFromSamples = true;
  sqlCreator_.ReadSamples(samples);  // a later source of an N To 1 set: evidence for the run under way
}

}  // namespace pentra
