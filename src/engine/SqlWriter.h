#pragma once
// Writes the import as an SQL script instead of into the database: one statement per row
// with the values as literals.
#include "engine/FlatFileWriter.h"
#include "engine/SqlCreator.h"

namespace pentra {

class TTableStruct;

class TSqlWriter : public TFlatFileWriter {
public:
  // Not owned; its fields are the write fields.
  void SetTableStruct(TTableStruct* tableStruct);

  void BeforeWork() override;
  void NewRecord() override { line_ = template_; }
  void SetValue(int i, std::string_view text) override { line_ = sqlCreator_.LiteralSql(line_, i, text); }
  void Write() override { WriteRow(line_); }
  void InitBySourceTableStruct(const TTableStruct& sourceStruct) override;
  bool NeedReadSourceSample() const override { return true; }
  // Date formats and numeric fields are taken anew from the samples.
  void ReadSourceSample(const TSampleRows& samples) override;

private:
  TTableStruct* struct_ = nullptr;
  std::string template_;
  TSqlCreator sqlCreator_;
};

}  // namespace pentra
