#include "db/PostgresTableCreator.h"

#include <utility>

#include "app/TextUtils.h"
#include "db/PostgresDBHelper.h"

namespace pentra {

namespace {

// Type names other kinds use (lower case, without a length) and the server's own.
constexpr std::pair<std::string_view, std::string_view> kServerTypes[] = {
    {"datetime", "timestamp"}, {"smalldatetime", "timestamp"}, {"double", "double precision"},
    {"float", "double precision"}, {"tinyint", "smallint"}, {"mediumint", "integer"}, {"int", "integer"},
    {"blob", "bytea"}, {"image", "bytea"}, {"varbinary", "bytea"}, {"binary", "bytea"}, {"clob", "text"},
    {"ntext", "text"}, {"nclob", "text"}, {"memo", "text"}, {"nvarchar", "varchar"}, {"nchar", "char"},
    {"vargraphic", "varchar"}, {"graphic", "char"}, {"bit", "boolean"},
};

}  // namespace

std::string TPostgresTableCreator::ConvertColumnType(std::string_view type) const {
  const std::string trimmed = Trim(type);
  const size_t open = trimmed.find('(');
  const std::string name = ToLowerAscii(Trim(trimmed.substr(0, open)));
  for (const auto& [other, server] : kServerTypes) {
    if (name != other) continue;
    // A length stays with the types that take one; bytea and text take none.
    const bool keepsLength = server == "varchar" || server == "char";
    return std::string(server) + (keepsLength && open != std::string::npos ? trimmed.substr(open) : "");
  }
  return trimmed;
}

std::string TPostgresTableCreator::GetDefaultClause() const {
  return " DEFAULT '" + Dialect().QuoteStringLiteral(ColumnInWork().DefaultValue) + "' ";
}

std::unique_ptr<TDBHelper> TPostgresTableCreator::CreateDialect() const {
  return std::make_unique<TPostgresDBHelper>();
}

void TPostgresTableCreator::InitTypeList(std::vector<std::string>& types, std::string& defaultType) const {
  types = {"VARCHAR(255)", "TEXT", "CHAR(255)", "INTEGER", "BIGINT", "SMALLINT", "NUMERIC", "DOUBLE PRECISION",
           "REAL", "BOOLEAN", "DATE", "TIMESTAMP", "TIME", "BYTEA"};
  defaultType = "VARCHAR(255)";
}

}  // namespace pentra
