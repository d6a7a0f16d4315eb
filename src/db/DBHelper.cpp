/*
 * Base SQL dialect that derived dialects override. By default names are left unquoted, string
 * literals have their single quotes doubled, parameters are written ":name" and no row limit is
 * added. GetQualifiedName and QuotedNameList call the virtual QuoteName, so a derived quoting rule
 * carries through both.
 */
#include "db/DBHelper.h"

#include "app/ClassName.h"
#include "app/Error.h"
#include "app/TextUtils.h"

namespace pentra {

std::string TDBHelper::QuoteName(std::string_view name) const { return std::string(name); }

// Doubles quotes only, without adding the surrounding ones: "O'Brien" becomes "O''Brien".
std::string TDBHelper::QuoteStringLiteral(std::string_view text) const {
  return ReplaceAll(text, "'", "''");
}

// The type text is ignored here: "id" gives ":id".
std::string TDBHelper::GetParamRef(std::string_view paramName, std::string_view) const {
  return ":" + std::string(paramName);
}

std::string TDBHelper::GetLobParamRef(std::string_view paramName, std::string_view) const {
  return ":" + std::string(paramName);
}

// Raises only for a dialect that reports needing the function without overriding this; otherwise
// an empty text.
std::string TDBHelper::GetStringToDateFunction(TFieldType) const {
  if (NeedsStringToDateFunction())
    throw Error("Class: " + ClassNameOf(*this) + " Should implement GetStringToDateFunction");
  return "";
}

std::string TDBHelper::AddRowLimit(std::string_view sql, int) const { return std::string(sql); }

// Schema " main " and table " t " give "main.t" in the base dialect; a blank schema gives just the
// quoted table.
std::string TDBHelper::GetQualifiedName(std::string_view schema, std::string_view table) const {
  const std::string quotedTable = QuoteName(Trim(table));
  const std::string trimmedSchema = Trim(schema);
  if (trimmedSchema.empty()) return quotedTable;
  return QuoteName(trimmedSchema) + "." + quotedTable;
}

std::string TDBHelper::QuotedNameList(const std::vector<std::string>& names) const {
  std::vector<std::string> quoted;
  quoted.reserve(names.size());
  for (const std::string& name : names) quoted.push_back(QuoteName(name));
  return Join(quoted, ",");
}

}  // namespace pentra
