#pragma once
// The structure of a database destination table: the table structure filled from the
// destination's catalogue.
#include "db/TableStruct.h"

namespace pentra {

class TDBObjectFactory;

class TDBTableStruct : public TTableStruct {
public:
  // Stores the factory (not owned) and takes its database kind.
  void SetFactory(TDBObjectFactory* factory);
  TDBObjectFactory* Factory() const { return factory_; }

  // Reads the declared column types, then the result columns of an empty select of the
  // table (names in order and field types); errors of the select propagate.
  void FillStruct();

private:
  TDBObjectFactory* factory_ = nullptr;
};

}  // namespace pentra
