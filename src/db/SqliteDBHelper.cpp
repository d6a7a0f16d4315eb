#include "db/SqliteDBHelper.h"

#include "app/TextUtils.h"

namespace pentra {

namespace {

bool IsBracketQuoted(std::string_view name) {
  return name.size() >= 2 && name.front() == '[' && name.find(']') == name.size() - 1;
}

}  // namespace

std::string TSqliteDBHelper::QuoteName(std::string_view name) const {
  if (IsBracketQuoted(name)) return std::string(name);
  if (name.find(']') == std::string_view::npos) return "[" + std::string(name) + "]";
  return "\"" + ReplaceAll(name, "\"", "\"\"") + "\"";
}

std::string TSqliteDBHelper::BuildUpsertSql(std::string_view schema, std::string_view table,
                                            std::string_view, const std::vector<std::string>& fieldNames,
                                            const std::vector<std::string>& valueExpressions) const {
  return "INSERT OR REPLACE INTO " + GetQualifiedName(schema, table) + " (" +
         QuotedNameList(fieldNames) + ")\r\nVALUES (" + Join(valueExpressions, ",") + ")";
}

std::string TSqliteDBHelper::AddRowLimit(std::string_view sql, int rows) const {
  return std::string(sql) + " limit " + std::to_string(rows);
}

}  // namespace pentra
