/*
 * Fills a destination table's structure through its factory, so SetFactory must come first;
 * FillStruct throws without one. It takes declared column types from the dictionary, then prepares
 * the dictionary's select with " where 1=0", which gives column names and declared types without
 * fetching rows.
 */
#include "db/DBTableStruct.h"

#include "app/Error.h"
#include "app/Log.h"
#include "db/DBObjectFactory.h"

namespace pentra {

void TDBTableStruct::SetFactory(TDBObjectFactory* factory) {
  factory_ = factory;
  // A null factory is stored but leaves the database kind unchanged.
  if (factory_) SetDBType(factory_->GetDBType());
}

void TDBTableStruct::FillStruct() {
  if (!factory_) throw Error("TDBTableStruct.FillStruct: no database factory.");
  TLogger& log = TLog::Global();
  log.Info("TDBTableStruct.FillStruct, DBType: " + DBType());
  TDBDictionary& dictionary = factory_->GetDictionary();
  SetDeclaredTypes(dictionary.GetDBFieldTypes(Schema(), TableName()));
  log.Info("TDBTableStruct.FillStruct, GetFieldDBTypes: " + Schema() + "." + TableName());
  const std::string sql = dictionary.GetSelectSql(Schema(), TableName()) + " where 1=0";
  TSqliteStatement statement = factory_->GetConnection().Prepare(sql);
  statement.Step();
  // Cleared only after the prepare and step returned, so a select that throws leaves the earlier
  // columns in place.
  ClearDBColumns();
  for (int i = 0; i < statement.ColumnCount(); ++i)
    AddDBColumn(statement.ColumnName(i), FieldTypeOfDeclaredType(statement.ColumnDeclaredType(i)));
  log.Info("TDBTableStruct.FillStruct, FetchFieldNamesAndTypes: " + sql);
}

}  // namespace pentra
