#include "engine/DBWriter.h"

#include "db/DBHelper.h"

namespace pentra {

TDBWriter::TDBWriter() = default;
TDBWriter::~TDBWriter() = default;

void TDBWriter::ReadSourceSample(const TSampleRows& samples) {
  planSource_.samples = samples;
  sqlCreator_.ReadSamples(samples);  // a later source of an N To 1 set: evidence for the run under way
}

void TDBWriter::MakePlan() {
  plan_ = MakeImportPlan(planSource_);
  sqlCreator_.Prepare(plan_);
}

std::string TDBWriter::TableDescription() const {
  return TSqlCreator::CreateDialect(planSource_.dbType)->GetQualifiedName(planSource_.schema, planSource_.table);
}

}  // namespace pentra
