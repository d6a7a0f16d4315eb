#pragma once
// The PostgreSQL dialect: names in double quotes, ":" parameters (bound by position when
// the statement runs), INSERT ... ON CONFLICT (key) DO UPDATE for upserts, " limit n" row
// limits.
#include "db/DBHelper.h"

namespace pentra {

class TPostgresDBHelper : public TDBHelper {
public:
  // "name" with each double quote doubled. A name already written so stays as it is.
  std::string QuoteName(std::string_view name) const override;
  // INSERT INTO table (columns) CR LF VALUES (values) CR LF ON CONFLICT (key columns)
  // DO UPDATE SET column = EXCLUDED.column for each other column (DO NOTHING when every
  // column is a key column). keyField holds the key columns separated by ",": the row
  // replaced is the one whose key equals the row's, as the update key says.
  std::string BuildUpsertSql(std::string_view schema, std::string_view table, std::string_view keyField,
                             const std::vector<std::string>& fieldNames,
                             const std::vector<std::string>& valueExpressions) const override;
  std::string GetTestConnectionSql() const override { return "select 1"; }
  std::string AddRowLimit(std::string_view sql, int rows) const override;
  std::string GetClobTypeName() const override { return "TEXT"; }
};

}  // namespace pentra
