#pragma once
// The SQL-script writer: the import as a script instead of rows in the database, one
// statement per row with the values as literals, each put in its parameter's place by
// position (a value is never searched for references, so no value can become SQL or reach
// another's place). It makes the run's import plan when its work starts.
#include "engine/FlatFileWriter.h"
#include "engine/ImportPlan.h"
#include "engine/SqlCreator.h"

namespace pentra {

class TSqlWriter : public TFlatFileWriter {
public:
  // What the run's plan is made from when the work starts; its fields are the write fields.
  void SetPlanSource(TImportPlanSource source);

  void BeforeWork() override;
  void NewRecord() override;
  void SetValue(int i, std::string_view text) override;
  void Write() override;
  void InitBySourceTableStruct(const TTableStruct& sourceStruct) override;
  bool NeedReadSourceSample() const override { return true; }
  // The plan's date formats and numeric fields are taken from the samples.
  void ReadSourceSample(const TSampleRows& samples) override;
  void KeepUnconvertibleValues(bool keep) override { sqlCreator_.SetKeepUnconvertibleValues(keep); }

private:
  TImportPlanSource planSource_;
  TImportPlan plan_;
  TSqlCreator sqlCreator_;
  std::vector<TSqlCreator::TStatementPart> statement_;  // the write statement cut at its parameters
  std::vector<std::string> literals_;                   // the row's literal per column
  std::string line_;
};

}  // namespace pentra
