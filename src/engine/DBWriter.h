#pragma once
// A writer into a database table: it makes the run's import plan when its work starts, from
// the plan source the destination gave it and the source's samples, and writes by that plan.
#include <memory>

#include "engine/ImportPlan.h"
#include "engine/SqlCreator.h"
#include "rows/DataWriter.h"

namespace pentra {

class TDBWriter : public TDataWriter {
public:
  TDBWriter();
  ~TDBWriter() override;

  // What the run's plan is made from; its samples come from ReadSourceSample.
  void SetPlanSource(TImportPlanSource source) { planSource_ = std::move(source); }
  // The plan of the work under way (after BeforeWork).
  const TImportPlan& Plan() const { return plan_; }
  TSqlCreator& SqlCreator() { return sqlCreator_; }
  const TSqlCreator& SqlCreator() const { return sqlCreator_; }

  std::vector<std::string> GetFieldNames() const override { return planSource_.fields; }
  bool NeedInitBySourceTableStruct() const override { return false; }
  // Formats left to detection are detected from the source's samples, and the number
  // columns take their evidence from them.
  bool NeedReadSourceSample() const override { return true; }
  void ReadSourceSample(const TSampleRows& samples) override;
  void KeepUnconvertibleValues(bool keep) override { sqlCreator_.SetKeepUnconvertibleValues(keep); }

protected:
  // Makes the plan and starts the SQL builder's run of it.
  void MakePlan();
  // The qualified table name, before the plan is made.
  std::string TableDescription() const;

private:
  TImportPlanSource planSource_;
  TImportPlan plan_;
  TSqlCreator sqlCreator_;
};

}  // namespace pentra
