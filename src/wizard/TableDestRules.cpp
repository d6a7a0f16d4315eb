/*
 * Holds the rules of the set-table page over plain values and a dictionary: the name lookups, the
 * contents of the lists, the first failing check and the result view, with no window state.
 */
#include "wizard/TableDestRules.h"

#include <algorithm>

#include "app/TextUtils.h"
#include "db/DBDictionary.h"
#include "session/DestTableOptions.h"

namespace pentra {

int IndexOfName(const std::vector<std::string>& names, const std::string& name) {
  // SameText gives the case-insensitive match, so "ID" is found at index 1 in {"name","id"}.
  const auto found = std::find_if(names.begin(), names.end(), [&](const std::string& entry) { return SameText(entry, name); });
  return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

int ChooseSchemaIndex(const std::vector<std::string>& schemas, const std::string& name) {
  // Unlike IndexOfName, this match is exact in case. For example, "Main" in {"main","x"} is not
  // found, and because the name is not empty the result is 0.
  const auto found = std::find(schemas.begin(), schemas.end(), name);
  if (found != schemas.end()) return static_cast<int>(found - schemas.begin());
  return !name.empty() && !schemas.empty() ? 0 : -1;
}

std::vector<std::string> UpdateKeyChoices(TDBDictionary& dictionary, const std::string& schema, const std::string& table) {
  if (Trim(table).empty()) return {};
  std::vector<std::string> choices = dictionary.GetUniqueIndexFields(schema, table);
  for (const std::string& field : dictionary.GetFieldNames(schema, table)) {
    // Fields already in the list are skipped, ignoring case, so a unique-key field is not listed a
    // second time.
    if (IndexOfName(choices, field) < 0) choices.push_back(field);
  }
  return choices;
}

std::optional<TTablePartProblem> CheckTablePart(const TDestTableOptions& shown) {
  if (Trim(shown.DestTable).empty()) return TTablePartProblem{"select table name", TTablePartControl::Table};
  if (Trim(shown.LoadType).empty()) return TTablePartProblem{"select load type", TTablePartControl::LoadType};
  // The update key is required only when HasUpdateKey holds for the options, and the SQL file name
  // only when SaveToSql is set.
  if (shown.HasUpdateKey() && shown.UpdateKey.empty())
    return TTablePartProblem{"select update key", TTablePartControl::UpdateKey};
  if (shown.SaveToSql && shown.SaveToSqlFile.empty())
    return TTablePartProblem{"enter SQL file name", TTablePartControl::SqlFile};
  return std::nullopt;
}

TResultView ResultViewOf(const TDestTableOptions& options, const TDBDictionary& dictionary) {
  if (options.SaveToSql) return {TResultView::TKind::SqlFile, options.SaveToSqlFile};
  return {TResultView::TKind::TableRows, dictionary.GetSelectSql(options.Schema, Trim(options.DestTable))};
}

}  // namespace pentra
