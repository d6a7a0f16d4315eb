#pragma once
// The SQLite dialect: names in [ ], ":" parameters, INSERT OR REPLACE for upserts,
// " limit n" row limits.
#include "db/DBHelper.h"

namespace pentra {

class TSqliteDBHelper : public TDBHelper {
public:
  // [name]. A name already written as [name] stays as it is. A name holding "]" cannot be
  // written between brackets (SQLite ends the name at the first "]"), so it is written
  // between double quotes with each double quote doubled.
  std::string QuoteName(std::string_view name) const override;
  // INSERT OR REPLACE INTO table (columns) CR LF VALUES (values); the table's own primary
  // key or unique index decides which row is replaced, so the key field takes no part.
  std::string BuildUpsertSql(std::string_view schema, std::string_view table,
                             std::string_view keyField, const std::vector<std::string>& fieldNames,
                             const std::vector<std::string>& valueExpressions) const override;
  bool NeedsStringToDateFunction() const override { return false; }
  std::string AddRowLimit(std::string_view sql, int rows) const override;
};

}  // namespace pentra
