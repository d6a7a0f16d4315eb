/*
 * Turns the catalogue reads of a database kind into the forms the rest of the program uses: table
 * descriptions, name=type lists, unique-key column sets and small SQL texts. The reads themselves
 * come from the derived class's ReadColumns, ReadIndexes and ReadObjectNames. The type text of
 * each column is shaped by ColumnTypeText under one of two rules. The SQL texts all go through the
 * bound dialect's GetQualifiedName. Bind supplies the connection and the dialect these methods
 * rely on, so it must run before any of them.
 */
#include "db/DBDictionary.h"

#include <algorithm>
#include <initializer_list>

#include "app/Error.h"
#include "app/Log.h"
#include "app/TextUtils.h"
#include "db/ConnectionCaption.h"
#include "db/SqliteConnection.h"

namespace pentra {

namespace {

// Exact, case-sensitive match; callers lower-case the text first.
bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), text) != names.end();
}

// The type text of a column: the lower-case type, with its length or precision and scale
// where the type takes them. A length the catalogue does not give leaves the bare type.
enum class TTypeTextRule { TableInfo, FieldTypes };

// Example: decimal with precision "10" and scale "2" gives "decimal(10,2)". Decimal with only
// length "8" gives "decimal(8)". Varchar with length "-1" gives "varchar(MAX)" under the TableInfo
// rule but "varchar(-1)" under FieldTypes.
std::string ColumnTypeText(const TColumnMeta& column, TTypeTextRule rule) {
  const std::string type = ToLowerAscii(column.dataType);
  // Decimal and numeric are shaped the same under both rules.
  if (type == "decimal" || type == "numeric") {
    if (!column.dataPrecision.empty() && !column.dataScale.empty())
      return type + "(" + column.dataPrecision + "," + column.dataScale + ")";
    return column.dataLength.empty() ? type : type + "(" + column.dataLength + ")";
  }
  // The rules differ only in varchar2 and nvarchar2: they keep their length for table descriptions
  // and come out bare in field-type lists.
  const bool takesLength =
      rule == TTypeTextRule::TableInfo
          ? IsOneOf(type, {"varchar", "nvarchar", "varchar2", "nvarchar2", "vargraphic", "varbinary", "char", "nchar"})
          : IsOneOf(type, {"varchar", "nvarchar", "char", "nchar", "vargraphic", "varbinary"});
  if (!takesLength || column.dataLength.empty()) return type;
  // Under the TableInfo rule a length of "-1" is written as MAX.
  if (rule == TTypeTextRule::TableInfo && column.dataLength == "-1") return type + "(MAX)";
  return type + "(" + column.dataLength + ")";
}

// Used only for log lines; nothing is quoted, and an empty schema gives ".table".
std::string SchemaDotTable(std::string_view schema, std::string_view table) {
  return std::string(schema) + "." + std::string(table);
}

}  // namespace

// The connection is only pointed to, so it must outlive the dictionary; a second call replaces
// both the connection and the dialect.
void TDBDictionary::Bind(TSqliteConnection& connection, std::unique_ptr<TDBHelper> helper) {
  connection_ = &connection;
  helper_ = std::move(helper);
}

TSqliteConnection& TDBDictionary::Connection() const {
  if (!connection_) throw Error("The dictionary is not bound to a connection.");
  return *connection_;
}

// Fills IndexTypes and IndexColumns keyed by index name. The columns are joined in catalogue
// order, e.g. an index over a then b gives "a,b".
void TDBDictionary::GetIndexes(std::string_view schema, std::string_view table, TTableInfo& info) {
  for (const TIndexMeta& index : ReadIndexes(schema, table)) {
    info.IndexTypes.SetValue(index.name, index.unique ? "UNIQUE" : "NON_UNIQUE");
    info.IndexColumns.SetValue(index.name, Join(index.columns, ","));
  }
}

std::string TDBDictionary::GetConnectionCaption() const { return pentra::GetConnectionCaption(Connection()); }

// Only the object-name reads pass the schema through NormalizeName; the column reads below take it
// as given.
std::vector<std::string> TDBDictionary::GetTableNames(std::string_view schema) {
  return ReadObjectNames(NormalizeName(schema), TObjectKind::Table);
}

std::vector<std::string> TDBDictionary::GetViewNames(std::string_view schema) {
  return ReadObjectNames(NormalizeName(schema), TObjectKind::View);
}

// Uses the FieldTypes rule, so varchar2 and nvarchar2 come out without a length.
TNameValueList TDBDictionary::GetDBFieldTypes(std::string_view schema, std::string_view table) {
  TLog::Global().Info("TDBDictionary.GetDBFieldTypes: " + SchemaDotTable(schema, table));
  TNameValueList types;
  for (const TColumnMeta& column : ReadColumns(schema, table))
    types.Add(column.name, ColumnTypeText(column, TTypeTextRule::FieldTypes));
  return types;
}

// Indexes are added before constraints; the base GetConstraints adds nothing.
TTableInfo TDBDictionary::GetTableInfo(std::string_view schema, std::string_view table) {
  TLog::Global().Info("TDBDictionary.GetTableInfo: " + SchemaDotTable(schema, table));
  TTableInfo info;
  info.Schema = schema;
  info.TableName = table;
  for (const TColumnMeta& column : ReadColumns(schema, table)) {
    info.FieldNames.push_back(column.name);
    info.FieldTypes.SetValue(column.name, ColumnTypeText(column, TTypeTextRule::TableInfo));
    // Only a nullable text of "0" marks the column not null; "1" or an empty text does not.
    info.NotNulls.SetValue(column.name, FlagText(column.nullable == "0"));
    info.DefaultValues.SetValue(column.name, column.defaultValue);
  }
  GetIndexes(schema, table, info);
  GetConstraints(schema, table, info);
  return info;
}

// Reads the indexes into a scratch description and keeps each unique one whose column text has no
// ",". A unique index on id gives "id"; one on a and b is skipped.
std::vector<std::string> TDBDictionary::GetUniqueIndexFields(std::string_view schema, std::string_view table) {
  TTableInfo info;
  GetIndexes(schema, table, info);
  std::vector<std::string> fields;
  for (const TNameValue& index : info.IndexColumns)
    if (info.IndexTypes.Value(index.name) == "UNIQUE" && index.value.find(',') == std::string::npos)
      fields.push_back(index.value);
  return fields;
}

// Takes every unique index, whatever its column count, moving the column lists out of the
// temporary read.
std::vector<std::vector<std::string>> TDBDictionary::GetUniqueKeys(std::string_view schema, std::string_view table) {
  std::vector<std::vector<std::string>> keys;
  for (TIndexMeta& index : ReadIndexes(schema, table))
    if (index.unique) keys.push_back(std::move(index.columns));
  return keys;
}

std::string TDBDictionary::GetDropTableSql(std::string_view schema, std::string_view table) const {
  return "drop table " + GetQualifiedName(schema, table);
}

// The "where 1=0" filter lets the statement be prepared for its column names without fetching
// rows. Every exception is swallowed, including the one an unbound dictionary raises, so the
// result may be empty or cut short.
std::vector<std::string> TDBDictionary::GetFieldNames(std::string_view schema, std::string_view table) {
  const std::string sql = GetSelectSql(schema, table) + " where 1=0";
  TLog::Global().Info("TDBDictionary.GetFieldNames: " + sql);
  std::vector<std::string> names;
  try {
    const TSqliteStatement statement = Connection().Prepare(sql);
    for (int i = 0; i < statement.ColumnCount(); ++i) names.push_back(statement.ColumnName(i));
  } catch (const std::exception&) {
    // A missing table gives no names; the caller shows an empty column list.
  }
  return names;
}

// Delegates to the dialect, so quoting follows the database kind.
std::string TDBDictionary::GetQualifiedName(std::string_view schema, std::string_view table) const {
  return helper_->GetQualifiedName(schema, table);
}

std::string TDBDictionary::GetSelectSql(std::string_view schema, std::string_view table) const {
  return "select * from " + GetQualifiedName(schema, table);
}

std::string TDBDictionary::GetCountSql(std::string_view schema, std::string_view table) const {
  return "select count(1) from " + GetQualifiedName(schema, table);
}

// The provider name is lower-cased before the comparison, so any spelling of Access, SQLite or DBF
// counts.
bool TDBDictionary::HasSchemas() const {
  const std::string provider = ToLowerAscii(Connection().ProviderName());
  return !IsOneOf(provider, {"access", "sqlite", "dbf"});
}

}  // namespace pentra
