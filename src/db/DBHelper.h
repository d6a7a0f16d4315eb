#pragma once
// The SQL dialect of a database kind: quoting of names and literals, parameter references
// and the dialect's small differences. Stateless.
#include <string>
#include <string_view>
#include <vector>

#include "app/Object.h"
#include "db/FieldType.h"

namespace pentra {

class TSqliteConnection;

class TDBHelper : public TObject {
public:
  virtual std::string QuoteName(std::string_view name) const;  // base: unchanged
  virtual std::string QuoteStringLiteral(std::string_view text) const;
  virtual bool UsesTransactions() const { return true; }
  virtual int GetCommitInterval() const { return 1000; }
  virtual std::string BuildUpsertSql(std::string_view schema, std::string_view table,
                                     std::string_view keyField,
                                     const std::vector<std::string>& fieldNames,
                                     const std::vector<std::string>& valueExpressions) const = 0;
  virtual std::string GetParamRef(std::string_view paramName, std::string_view typeText) const;
  virtual std::string GetLobParamRef(std::string_view paramName, std::string_view typeText) const;
  virtual std::string GetDateKeyword() const { return ""; }
  virtual bool NeedsStringToDateFunction() const { return false; }
  virtual std::string GetStringToDateFunction(TFieldType fieldType) const;
  virtual std::string GetTestConnectionSql() const { return ""; }
  virtual std::string AddRowLimit(std::string_view sql, int rows) const;  // base: unchanged
  virtual std::string GetClobTypeName() const { return "CLOB"; }
  virtual bool CanCountRows(const TSqliteConnection& connection, std::string_view sql) const { return true; }

  // The trimmed table through QuoteName, behind the quoted trimmed schema and "." when
  // a schema is given.
  std::string GetQualifiedName(std::string_view schema, std::string_view table) const;
  // The names through QuoteName, joined with ",".
  std::string QuotedNameList(const std::vector<std::string>& names) const;
};

}  // namespace pentra
