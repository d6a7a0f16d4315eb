#include "db/SqliteDBDictionary.h"

#include <algorithm>
#include <charconv>

#include "app/Log.h"
#include "app/TextUtils.h"
#include "db/SqliteConnection.h"
#include "db/SqliteDBHelper.h"

namespace pentra {

namespace {

constexpr std::string_view kSequenceTable = "sqlite_sequence";

std::string WholeNumberOrEmpty(std::string_view text) {
  const std::string trimmed = Trim(text);
  long long number = 0;
  const auto [end, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), number);
  return ec == std::errc() && end == trimmed.data() + trimmed.size() ? std::to_string(number) : "";
}

std::string StringLiteral(std::string_view text) { return "'" + ReplaceAll(text, "'", "''") + "'"; }

}  // namespace

void SplitDeclaredType(std::string_view declaredType, TColumnMeta& column) {
  const size_t open = declaredType.find('(');
  column.dataType = std::string(declaredType.substr(0, open));
  const size_t close = declaredType.find(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return;
  const std::string inside = Trim(declaredType.substr(open + 1, close - open - 1));
  const size_t comma = inside.find(',');
  if (comma == std::string::npos) {
    column.dataLength = WholeNumberOrEmpty(inside);
  } else {
    column.dataPrecision = WholeNumberOrEmpty(inside.substr(0, comma));
    column.dataScale = WholeNumberOrEmpty(inside.substr(comma + 1));
  }
}

TSqliteDBDictionary::TSqliteDBDictionary(TSqliteConnection& connection) {
  Bind(connection, std::make_unique<TSqliteDBHelper>());
}

std::string TSqliteDBDictionary::PragmaSql(std::string_view pragma, std::string_view table) {
  return " PRAGMA " + std::string(pragma) + "(" + StringLiteral(table) + ")";
}

std::vector<std::string> TSqliteDBDictionary::ReadObjectNames(std::string_view, TObjectKind kind) {
  TSqliteStatement statement = Connection().Prepare(
      kind == TObjectKind::Table ? "select name from sqlite_master where type='table' order by name"
                                 : "select name from sqlite_master where type='view' order by name");
  std::vector<std::string> names;
  while (statement.Step()) names.push_back(statement.ColumnText(0));
  return names;
}

std::vector<TColumnMeta> TSqliteDBDictionary::ReadColumns(std::string_view, std::string_view table) {
  TSqliteStatement statement = Connection().Prepare(PragmaSql("table_info", table));
  // cid, name, type, notnull, dflt_value, pk
  std::vector<TColumnMeta> columns;
  while (statement.Step()) {
    TColumnMeta column;
    column.name = statement.ColumnText(1);
    SplitDeclaredType(statement.ColumnTextView(2), column);
    column.nullable = std::to_string(1 - statement.ColumnInt64(3));
    column.defaultValue = statement.ColumnText(4);
    columns.push_back(std::move(column));
  }
  return columns;
}

std::vector<TIndexMeta> TSqliteDBDictionary::ReadIndexes(std::string_view, std::string_view table) {
  TSqliteStatement list = Connection().Prepare(PragmaSql("index_list", table));
  // seq, name, unique, origin, partial
  std::vector<TIndexMeta> indexes;
  while (list.Step()) indexes.push_back({list.ColumnText(1), list.ColumnInt64(2) != 0, {}});
  for (TIndexMeta& index : indexes) {
    TSqliteStatement columns = Connection().Prepare(PragmaSql("index_info", index.name));
    // seqno, cid, name
    while (columns.Step()) index.columns.push_back(columns.ColumnText(2));
  }
  return indexes;
}

std::vector<TSqliteDBDictionary::TKeyColumn> TSqliteDBDictionary::ReadPrimaryKey(std::string_view table) {
  TSqliteStatement statement = Connection().Prepare(PragmaSql("table_info", table));
  std::vector<TKeyColumn> keys;
  while (statement.Step()) {
    const std::string position = statement.ColumnText(5);
    if (position != "0") keys.push_back({statement.ColumnText(1), position});
  }
  return keys;
}

std::vector<std::vector<std::string>> TSqliteDBDictionary::GetUniqueKeys(std::string_view schema, std::string_view table) {
  std::vector<std::vector<std::string>> keys = TDBDictionary::GetUniqueKeys(schema, table);
  std::vector<std::string> primaryKey;
  for (const TKeyColumn& key : ReadPrimaryKey(table)) primaryKey.push_back(key.name);
  if (!primaryKey.empty()) keys.push_back(std::move(primaryKey));
  return keys;
}

bool TSqliteDBDictionary::IsAutoIncrement(std::string_view table) {
  try {
    TSqliteStatement count = Connection().Prepare(
        "SELECT COUNT(1) c FROM sqlite_sequence WHERE name=" + StringLiteral(table));
    if (count.Step() && count.ColumnInt64(0) > 0) return true;
  } catch (const std::exception& error) {
    // A database without any AUTOINCREMENT table has no sqlite_sequence.
    TLog::Global().Info("TSqliteDBDictionary.GetConstraints: " + std::string(error.what()));
  }
  // A table that never had a row is not in sqlite_sequence yet; its declaration tells.
  TSqliteStatement declaration = Connection().Prepare(
      "select sql from sqlite_master where type='table' and name=" + StringLiteral(table));
  return declaration.Step() && ContainsText(declaration.ColumnTextView(0), "AUTOINCREMENT");
}

void TSqliteDBDictionary::GetConstraints(std::string_view schema, std::string_view table, TTableInfo& info) {
  TLog::Global().Info("TSqliteDBDictionary.GetConstraints: " + std::string(schema) + "." + std::string(table));
  const std::vector<TKeyColumn> keys = ReadPrimaryKey(table);
  for (const TKeyColumn& key : keys) info.PrimaryKeys.SetValue(key.name, key.position);
  if (!keys.empty() && IsAutoIncrement(table)) info.AutoIncrements.SetValue(keys.back().name, kTrueFlag);
}

std::vector<std::string> TSqliteDBDictionary::GetTableNames(std::string_view schema) {
  std::vector<std::string> names = TDBDictionary::GetTableNames(schema);
  std::erase(names, std::string(kSequenceTable));
  return names;
}

std::vector<std::string> TSqliteDBDictionary::GetUniqueIndexFields(std::string_view schema, std::string_view table) {
  TLog::Global().Info("TSqliteDBDictionary.GetUniqueIndexFields: " + std::string(schema) + "." + std::string(table));
  std::vector<std::string> fields;
  for (const TKeyColumn& key : ReadPrimaryKey(table)) fields.push_back(key.name);
  return fields;
}

}  // namespace pentra
