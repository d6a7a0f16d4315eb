/*
 * Writes PostgreSQL-specific SQL text: identifiers in double quotes, upserts as INSERT ... ON
 * CONFLICT, and row limits as a trailing limit clause.
 */
#include "db/PostgresDBHelper.h"

#include <algorithm>

#include "app/Error.h"
#include "app/TextUtils.h"

namespace pentra {

namespace {

// "name" whose inner double quotes all come in pairs.
bool IsQuoted(std::string_view name) {
  if (name.size() < 2 || name.front() != '"' || name.back() != '"') return false;
  const std::string_view inner = name.substr(1, name.size() - 2);
  // A lone quote inside ends the check: "a""b" counts as quoted and "a"b" does not.
  for (size_t i = 0; i < inner.size(); ++i)
    if (inner[i] == '"' && (++i == inner.size() || inner[i] != '"')) return false;
  return true;
}

std::vector<std::string> KeyColumns(std::string_view keyField) {
  std::vector<std::string> keys;
  // " id , code ," gives id and code; empty pieces are dropped.
  for (const std::string& key : Split(keyField, ','))
    if (const std::string name = Trim(key); !name.empty()) keys.push_back(name);
  return keys;
}

}  // namespace

std::string TPostgresDBHelper::QuoteName(std::string_view name) const {
  // A name already quoted is returned as it is; otherwise inner quotes are doubled, so a"b becomes
  // "a""b".
  if (IsQuoted(name)) return std::string(name);
  return "\"" + ReplaceAll(name, "\"", "\"\"") + "\"";
}

std::string TPostgresDBHelper::BuildUpsertSql(std::string_view schema, std::string_view table,
                                              std::string_view keyField, const std::vector<std::string>& fieldNames,
                                              const std::vector<std::string>& valueExpressions) const {
  const std::vector<std::string> keys = KeyColumns(keyField);
  if (keys.empty()) throw Error("Upsert into " + std::string(table) + " needs the key columns its rows conflict on.");
  std::vector<std::string> updates;
  // Key fields are not updated; when every field is a key, DO NOTHING is written, because UPDATE
  // SET needs at least one column.
  for (const std::string& field : fieldNames)
    if (std::none_of(keys.begin(), keys.end(), [&](const std::string& key) { return SameText(key, field); }))
      updates.push_back(QuoteName(field) + " = EXCLUDED." + QuoteName(field));
  return "INSERT INTO " + GetQualifiedName(schema, table) + " (" + QuotedNameList(fieldNames) + ")\r\nVALUES (" +
         Join(valueExpressions, ",") + ")\r\nON CONFLICT (" + QuotedNameList(keys) + ") DO " +
         (updates.empty() ? std::string("NOTHING") : "UPDATE SET " + Join(updates, ", "));
}

std::string TPostgresDBHelper::AddRowLimit(std::string_view sql, int rows) const {
  // "select * from t" with 10 gives "select * from t limit 10".
  return std::string(sql) + " limit " + std::to_string(rows);
}

}  // namespace pentra
