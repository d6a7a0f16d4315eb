#include "sqlrun/ResultCursor.h"

#include <sqlite3.h>

#include "app/Error.h"
#include "app/TextUtils.h"
#include "db/SqliteConnection.h"

namespace pentra {

namespace {

// A block stops growing here, so that a few rows of large values stay one moderate block.
constexpr size_t kMaxBlockBytes = 64u << 20;

std::string Text(const char* text) { return text ? text : ""; }

std::string QuoteName(std::string_view name) { return "\"" + ReplaceAll(name, "\"", "\"\"") + "\""; }

}  // namespace

TResultCursor::TResultCursor(TSqliteStatement statement, bool hasRow, bool withRowId)
    : statement_(std::move(statement)), hasRow_(hasRow), withRowId_(withRowId) {
  const int first = withRowId ? 1 : 0;
  sqlite3_stmt* handle = statement_.Handle();
  for (int column = first; column < statement_.ColumnCount(); ++column) names_.push_back(statement_.ColumnName(column));
  if (!withRowId) return;
  // The table is the one the rowid comes from; the columns that read a column of it (not
  // an expression, nor a subquery of another table) can be edited.
  const auto source = [handle](int column) {
    return Text(sqlite3_column_database_name(handle, column)) + "." + Text(sqlite3_column_table_name(handle, column));
  };
  const std::string table = Text(sqlite3_column_table_name(handle, 0));
  if (!table.empty()) table_ = QuoteName(Text(sqlite3_column_database_name(handle, 0))) + "." + QuoteName(table);
  const std::string rowSource = source(0);
  for (int column = first; column < statement_.ColumnCount(); ++column) {
    const bool ours = !table.empty() && source(column) == rowSource;
    originColumns_.push_back(ours ? Text(sqlite3_column_origin_name(handle, column)) : std::string());
  }
}

TRowBlock TResultCursor::Fetch(size_t maxRows) {
  TRowBlock block(static_cast<int>(names_.size()));
  try {
    while (hasRow_ && block.Rows() < maxRows && block.ByteSize() < kMaxBlockBytes) {
      block.AddRow(statement_.Handle(), withRowId_);
      hasRow_ = statement_.Step();
    }
  } catch (...) {
    hasRow_ = false;
    throw;
  }
  return block;
}

void TResultCursor::ApplyEdits(TSqliteConnection& connection, const std::vector<TFieldEdit>& edits) const {
  for (const TFieldEdit& edit : edits)
    if (edit.column < 0 || edit.column >= static_cast<int>(names_.size()) || !Editable(edit.column))
      throw Error("The column " + std::to_string(edit.column + 1) + " of this result cannot be changed.");
  const bool ownTransaction = !connection.InTransaction();
  if (ownTransaction) connection.ExecSql("begin");
  try {
    for (const TFieldEdit& edit : edits) {
      TSqliteStatement update = connection.Prepare("update " + table_ + " set " +
                                                   QuoteName(originColumns_[static_cast<size_t>(edit.column)]) +
                                                   " = ? where rowid = ?");
      update.BindText(1, edit.value);
      update.BindInt64(2, edit.rowId);
      update.Execute();
    }
    if (ownTransaction) connection.ExecSql("commit");
  } catch (...) {
    if (ownTransaction && connection.InTransaction()) connection.ExecSql("rollback");
    throw;
  }
}

}  // namespace pentra
