/*
 * Wraps a stepped statement as a forward-only result. The constructor records the column names
 * and, when a rowid column is appended, which result columns read that rowid's table. Fetch reads
 * rows into size-capped blocks and counts the rows it hands out. Park resets a read-only statement
 * between requests; the next Fetch runs it again and skips the rows already given. ApplyEdits
 * writes edited cells back by rowid within a transaction.
 */
#include "sqlrun/ResultCursor.h"

#include <sqlite3.h>

#include <cctype>

#include "app/Error.h"
#include "app/TextUtils.h"
#include "db/SqliteConnection.h"

namespace pentra {

namespace {

// A block stops growing here, so that a few rows of large values stay one moderate block.
constexpr size_t kMaxBlockBytes = 64u << 20;

// SQLite returns null for the table or origin of an expression column, which becomes an empty name
// here.
std::string Text(const char* text) { return text ? text : ""; }

// Embedded double quotes are doubled, so my"t becomes "my""t".
std::string QuoteName(std::string_view name) { return "\"" + ReplaceAll(name, "\"", "\"\"") + "\""; }

// The bytes that hexadecimal digits stand for (blanks between them allowed).
std::string HexBlob(std::string_view text, const std::string& column) {
  std::string digits;
  for (const char c : text)
    if (static_cast<unsigned char>(c) > ' ') digits.push_back(c);
  const auto value = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) ? std::stoi(std::string(1, c), nullptr, 16) : -1; };
  std::string bytes;
  for (size_t i = 0; i < digits.size(); i += 2) {
    const int high = value(digits[i]);
    // An odd digit count leaves the last digit without a partner, so low is -1 and the edit is
    // refused.
    const int low = i + 1 < digits.size() ? value(digits[i + 1]) : -1;
    if (high < 0 || low < 0)
      throw Error("The value of " + column + " holds a blob: \"" + std::string(text) +
                  "\" is not an even number of hexadecimal digits; nothing was written.");
    // For example, "ff" gives 15 × 16 + 15 = 255.
    bytes.push_back(static_cast<char>(high * 16 + low));
  }
  return bytes;
}

}  // namespace

TResultCursor::TResultCursor(TSqliteStatement statement, bool hasRow, std::string rowIdName)
    : statement_(std::move(statement)), hasRow_(hasRow), withRowId_(!rowIdName.empty()), key_(std::move(rowIdName)) {
  const bool withRowId = withRowId_;
  sqlite3_stmt* handle = statement_.Handle();
  // The rowid is the statement's last column, so it is left out of the names the grid shows.
  const int columns = statement_.ColumnCount() - (withRowId ? 1 : 0);
  for (int column = 0; column < columns; ++column) names_.push_back(statement_.ColumnName(column));
  if (!withRowId) return;
  // The table is the one the rowid comes from; the columns that read a column of it (not
  // an expression, nor a subquery of another table) can be edited.
  const auto source = [handle](int column) {
    return Text(sqlite3_column_database_name(handle, column)) + "." + Text(sqlite3_column_table_name(handle, column));
  };
  const std::string table = Text(sqlite3_column_table_name(handle, columns));
  // When the rowid column has no table, table_ stays empty and every originColumns_ entry is
  // empty, so no column is editable.
  if (!table.empty()) table_ = QuoteName(Text(sqlite3_column_database_name(handle, columns))) + "." + QuoteName(table);
  const std::string rowSource = source(columns);
  for (int column = 0; column < columns; ++column) {
    // Both database and table must match, so a same-named table in an attached database does not
    // count as the rowid's table.
    const bool ours = !table.empty() && source(column) == rowSource;
    originColumns_.push_back(ours ? Text(sqlite3_column_origin_name(handle, column)) : std::string());
  }
}

void TResultCursor::Park() {
  // A result already at its end holds no row to come back to, and a statement that writes must
  // never run twice. Both are left as they are.
  if (parked_ || !hasRow_ || !sqlite3_stmt_readonly(statement_.Handle())) return;
  statement_.Reset();
  parked_ = true;
}

TRowBlock TResultCursor::Fetch(size_t maxRows) {
  TRowBlock block(static_cast<int>(names_.size()));
  try {
    if (parked_) {
      parked_ = false;
      hasRow_ = statement_.Step();
      // After a reset, the first Step gives row 1 again. With given_ = 256, 257 steps in all leave
      // the statement on the 257th row, the first one not yet given.
      for (size_t skipped = 0; hasRow_ && skipped < given_; ++skipped) hasRow_ = statement_.Step();
    }
    // The byte cap is checked before each row, so a call with maxRows > 0 still takes at least one
    // row even when that row is large.
    while (hasRow_ && block.Rows() < maxRows && block.ByteSize() < kMaxBlockBytes) {
      block.AddRow(statement_.Handle(), withRowId_);
      ++given_;
      hasRow_ = statement_.Step();
    }
  } catch (...) {
    // A failed step leaves the statement unusable, so the result counts as ended and later fetches
    // return empty blocks.
    hasRow_ = false;
    throw;
  }
  return block;
}

void TResultCursor::ApplyEdits(TSqliteConnection& connection, const std::vector<TFieldEdit>& edits) const {
  // Every edit is checked before anything is written, so an invalid column leaves the table
  // untouched.
  for (const TFieldEdit& edit : edits)
    if (edit.column < 0 || edit.column >= static_cast<int>(names_.size()) || !Editable(edit.column))
      throw Error("The column " + std::to_string(edit.column + 1) + " of this result cannot be changed.");
  // When a transaction is already open, the updates join it, and committing or rolling back is
  // left to that transaction.
  const bool ownTransaction = !connection.InTransaction();
  if (ownTransaction) connection.ExecSql("begin");
  try {
    for (const TFieldEdit& edit : edits) {
      const std::string& column = originColumns_[static_cast<size_t>(edit.column)];
      TSqliteStatement update =
          connection.Prepare("update " + table_ + " set " + QuoteName(column) + " = ? where " + key_ + " = ?");
      if (edit.blob)
        update.BindBlob(1, HexBlob(edit.value, column));
      else
        update.BindText(1, edit.value);
      update.BindInt64(2, edit.rowId);
      update.Execute();
      // A count of 0 means the row is gone. More than 1 can happen when a table column that takes
      // a rowid name is not unique.
      if (const int64_t changed = sqlite3_changes64(connection.Handle()); changed != 1)
        throw Error("The change of " + column + " to \"" + edit.value + "\" would have changed " + std::to_string(changed) +
                    " rows of " + table_ + " instead of its own row (rowid " + std::to_string(edit.rowId) +
                    "); nothing was written.");
    }
    if (ownTransaction) connection.ExecSql("commit");
  } catch (...) {
    // The InTransaction check is needed because the engine may already have ended the transaction
    // after certain errors, and a rollback then would fail.
    if (ownTransaction && connection.InTransaction()) connection.ExecSql("rollback");
    throw;
  }
}

}  // namespace pentra
