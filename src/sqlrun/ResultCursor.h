#pragma once
// The statement of a result, read forward in blocks of rows as the grid needs them. A
// result read with each row's rowid (a plain select from one table) can also write changed
// values back to that table.
#include <cstdint>
#include <string>
#include <vector>

#include "db/SqliteStatement.h"
#include "sqlrun/ResultRows.h"

namespace pentra {

class TSqliteConnection;

// A changed value: the rowid of its row, the result column and the new text. The value of
// a cell that held a blob is hexadecimal digits and is written as a blob.
struct TFieldEdit {
  int64_t rowId = 0;
  int column = 0;
  std::string value;
  bool blob = false;
};

class TResultCursor {
public:
  // The statement has been stepped once; hasRow tells whether that gave a row. With the
  // name of a row id, the statement's last column is each row's rowid, read by that name.
  TResultCursor(TSqliteStatement statement, bool hasRow, std::string rowIdName = {});

  const std::vector<std::string>& ColumnNames() const { return names_; }
  std::string Sql() const { return statement_.Sql(); }
  bool AtEnd() const { return !hasRow_; }
  sqlite3_stmt* Handle() const { return statement_.Handle(); }

  // Whether a column's values can be written back: it reads a column of the one table.
  bool Editable(int column) const { return !originColumns_.empty() && !originColumns_[static_cast<size_t>(column)].empty(); }

  // Up to maxRows further rows (fewer at the end, or when the block's bytes grow large).
  // An error of the statement raises and ends the result.
  TRowBlock Fetch(size_t maxRows);
  // Lets go of the database until the next Fetch: a read-only statement is reset, so that
  // no read transaction stays open while the grid waits (a writer on another connection,
  // an import of this program, could not commit meanwhile). The next Fetch runs it again
  // and steps over the rows already given; rows changed in between show as they are then.
  void Park();

  // Writes the values in one transaction, each an UPDATE of its row by rowid that must
  // change exactly that row; on a failure nothing is written and the message raises.
  void ApplyEdits(TSqliteConnection& connection, const std::vector<TFieldEdit>& edits) const;

private:
  TSqliteStatement statement_;
  bool hasRow_;
  bool withRowId_;
  bool parked_ = false;
  size_t given_ = 0;  // rows handed out by Fetch
  std::vector<std::string> names_;
  std::string key_;                         // the name the rowid is read by
  std::string table_;                       // the quoted database and table an editable result reads
  std::vector<std::string> originColumns_;  // per column its table column, or empty
};

}  // namespace pentra
