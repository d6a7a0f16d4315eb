#pragma once
// The structure of a destination table, filled from the database the program is logged
// on to: its columns in table order, their declared types and field types.
#include "db/TableStruct.h"

namespace pentra {

class TDBObjectFactory;

class TDestTableStruct : public TTableStruct {
public:
  // Needs schema and table name set; raises when the table has no columns (it is missing).
  void FillStruct(TDBObjectFactory& factory);
};

}  // namespace pentra
