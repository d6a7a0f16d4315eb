#pragma once
// The plan source of an existing SQLite table, as the destination options give it to a
// writer before a run: the columns in table order and their field types.
#include <string>

#include "db/FieldType.h"
#include "db/SqliteConnection.h"
#include "engine/ImportPlan.h"

namespace pentra::testing {

inline TImportPlanSource PlanSourceOfTable(TSqliteConnection& connection, const std::string& table,
                                           std::string loadType = "Append") {
  TImportPlanSource source;
  source.dbType = "Sqlite";
  source.table = table;
  source.loadType = std::move(loadType);
  TSqliteStatement info = connection.Prepare("PRAGMA table_info('" + table + "')");
  while (info.Step()) {
    const std::string name = info.ColumnText(1);
    source.fields.push_back(name);
    source.tableColumns.push_back({name, FieldTypeOfDeclaredType(info.ColumnText(2)), ""});
  }
  return source;
}

}  // namespace pentra::testing
