#pragma once
// Fills a table structure from an existing SQLite table, as the destination options do
// before a run: the columns in table order and their field types.
#include <string>

#include "db/FieldType.h"
#include "db/SqliteConnection.h"
#include "db/TableStruct.h"

namespace pentra::testing {

inline void FillFromTable(TTableStruct& tableStruct, TSqliteConnection& connection, const std::string& table) {
  tableStruct.SetDBType("Sqlite");
  tableStruct.SetTableName(table);
  tableStruct.FieldNames().clear();
  TSqliteStatement info = connection.Prepare("PRAGMA table_info('" + table + "')");
  while (info.Step()) {
    const std::string name = info.ColumnText(1);
    tableStruct.FieldNames().push_back(name);
    tableStruct.SetFieldType(name, FieldTypeOfDeclaredType(info.ColumnText(2)));
  }
}

}  // namespace pentra::testing
