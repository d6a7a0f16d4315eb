#pragma once
// The statement of a result, read forward in blocks of rows as the grid needs them.
#include <string>
#include <vector>

#include "db/SqliteStatement.h"
#include "sqlrun/ResultRows.h"

namespace pentra {

class TResultCursor {
public:
  // The statement has been stepped once; hasRow tells whether that gave a row.
  TResultCursor(TSqliteStatement statement, bool hasRow);

  const std::vector<std::string>& ColumnNames() const { return names_; }
  const std::vector<std::string>& DeclaredTypes() const { return declaredTypes_; }
  std::string Sql() const { return statement_.Sql(); }
  bool AtEnd() const { return !hasRow_; }
  sqlite3_stmt* Handle() const { return statement_.Handle(); }

  // Up to maxRows further rows (fewer at the end, or when the block's bytes grow large).
  // An error of the statement raises and ends the result.
  TRowBlock Fetch(size_t maxRows);

private:
  TSqliteStatement statement_;
  bool hasRow_;
  std::vector<std::string> names_;
  std::vector<std::string> declaredTypes_;
};

}  // namespace pentra
