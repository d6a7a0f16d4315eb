/*
 * Maps each source field's type name to a column type of the target kind, keeping field order, and
 * logs both lists for debugging.
 */
#include "db/TableCreateHelper.h"

#include "app/Log.h"

namespace pentra {

void TTableCreateHelper::MapFieldTypes(const TNameValueList& fieldTypes, std::string_view kind) {
  // The map must be switched to the kind before the lookups below use it.
  typeMap_.SelectDatabase(kind);
  TLogger& log = TLog::Global();
  log.Debug("Source DB Type: Query");
  log.Debug(fieldTypes.Text());
  MappedColumns.Clear();
  for (const TNameValue& field : fieldTypes) MappedColumns.Add(field.name, typeMap_.GetColumnType(field.value));
  log.Debug("Dest DB Type: " + std::string(kind));
  log.Debug(MappedColumns.Text());
}

}  // namespace pentra
