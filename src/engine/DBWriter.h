#pragma once
// A writer into a database table described by a table structure.
#include <memory>

#include "rows/DataWriter.h"
#include "engine/SqlCreator.h"

namespace pentra {

class TTableStruct;

class TDBWriter : public TDataWriter {
public:
  TDBWriter();
  ~TDBWriter() override;

  // Not owned; handed to the SQL creator too.
  void SetTableStruct(TTableStruct* tableStruct);
  TTableStruct& TableStruct() const { return *struct_; }
  TSqlCreator& SqlCreator() { return sqlCreator_; }
  const TSqlCreator& SqlCreator() const { return sqlCreator_; }

  std::vector<std::string> GetFieldNames() const override;
  bool NeedInitBySourceTableStruct() const override { return false; }
  // Formats left to detection are detected from the source's samples, and the number
  // columns take their evidence from them.
  bool NeedReadSourceSample() const override { return true; }
  void ReadSourceSample(const TSampleRows& samples) override;
  void KeepUnconvertibleValues(bool keep) override { sqlCreator_.SetKeepUnconvertibleValues(keep); }

private:
  TTableStruct* struct_ = nullptr;
  TSqlCreator sqlCreator_;
};

}  // namespace pentra
