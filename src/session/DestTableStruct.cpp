/*
 * Fills a destination table's structure from the logged-on database. The dictionary supplies the
 * declared types and the field names, and each name becomes a column whose field type is derived
 * from its declared type.
 */
#include "session/DestTableStruct.h"

#include "app/Error.h"
#include "app/Log.h"
#include "db/DBObjectFactory.h"

namespace pentra {

void TDestTableStruct::FillStruct(TDBObjectFactory& factory) {
  SetDBType(factory.GetDBType());
  TLog::Global().Info("TDBTableStruct.FillStruct, DBType: " + DBType());
  TDBDictionary& dictionary = factory.GetDictionary();
  TNameValueList declaredTypes = dictionary.GetDBFieldTypes(Schema(), TableName());
  const std::vector<std::string> names = dictionary.GetFieldNames(Schema(), TableName());
  if (names.empty()) throw Error("no such table: " + dictionary.GetQualifiedName(Schema(), TableName()));
  // The columns are cleared only after the missing-table check has passed, so a failed fill keeps
  // the previous columns.
  ClearDBColumns();
  for (const std::string& name : names) AddDBColumn(name, FieldTypeOfDeclaredType(declaredTypes.Value(name)));
  SetDeclaredTypes(std::move(declaredTypes));
}

}  // namespace pentra
