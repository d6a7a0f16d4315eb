#include "sqlrun/SqlRun.h"

#include <sqlite3.h>

#include "app/Log.h"
#include "db/SqliteConnection.h"
#include "db/TextCut.h"
#include "db/UniSqlExecutor.h"
#include "sqlrun/EditableSelect.h"
#include "sqlrun/SqlRunRules.h"
#include "sqlrun/StopScope.h"

namespace pentra {

namespace {

constexpr size_t kLoggedTextChars = 4000;

// True when the rowid name reads the table's own rowid: a column the table declares by
// that name (other than an INTEGER PRIMARY KEY, which is the rowid) hides it.
bool ReadsRowId(sqlite3_stmt* statement, const char* name) {
  const int key = sqlite3_column_count(statement) - 1;
  const char* table = sqlite3_column_table_name(statement, key);
  if (!table) return false;
  const char* declared = nullptr;
  int primaryKey = 0;
  if (sqlite3_table_column_metadata(sqlite3_db_handle(statement), sqlite3_column_database_name(statement, key), table,
                                    name, &declared, nullptr, nullptr, &primaryKey, nullptr) != SQLITE_OK)
    return false;
  return primaryKey && declared && sqlite3_stricmp(declared, "integer") == 0;
}

// A plain select from one table runs with each row's rowid after its own columns, so that
// its values can be changed; when no name reads the rowid (a view, a table without rowid,
// a table whose columns take every rowid name) it runs as written.
TSqlRunOutcome RunEditable(TSqliteConnection& connection, std::string_view text) {
  TSqlRunOutcome outcome;
  for (const char* name : kRowIdNames) {
    const std::optional<std::string> withRowId = SelectWithRowId(text, name);
    if (!withRowId) return outcome;
    try {
      TSqliteStatement statement = connection.Prepare(*withRowId);
      if (!ReadsRowId(statement.Handle(), name)) continue;
      const bool hasRow = statement.Step();
      outcome.result = std::make_unique<TResultCursor>(std::move(statement), hasRow, name);
      return outcome;
    } catch (const std::exception&) {
      return outcome;
    }
  }
  return outcome;
}

TSqlRunOutcome RunScript(TSqliteConnection& connection, std::string_view text,
                         const std::function<void(int64_t)>& progress, const std::atomic<bool>& stop) {
  TScriptOptions options;
  options.stop = &stop;
  options.progress = progress;
  options.keepResult = true;
  options.keepOpenTransaction = true;
  TScriptOutcome script = TUniSqlExecutor(connection).Run(text, options);
  TSqlRunOutcome outcome;
  outcome.affected = script.affected;
  outcome.failed = script.failed;
  outcome.error = std::move(script.error);
  outcome.transaction = script.transaction;
  if (script.result.Valid()) outcome.result = std::make_unique<TResultCursor>(std::move(script.result), script.resultHasRow);
  return outcome;
}

// True when the text is one statement that only reads: running it again changes nothing.
bool SingleReadOnlyStatement(TSqliteConnection& connection, std::string_view text) {
  try {
    std::string_view rest;
    const TSqliteStatement statement = connection.PrepareFirst(text, rest);
    return statement.Valid() && sqlite3_stmt_readonly(statement.Handle()) && IsBlankSql(rest);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

TSqlRunOutcome RunSqlText(TSqliteConnection& connection, std::string_view text, bool countAllowed,
                          const std::function<void(int64_t)>& progress, const std::atomic<bool>& stop) {
  TLog::Global().Debug(LeftChars(text, kLoggedTextChars));
  const TStopScope scope(connection.Handle(), stop);
  const bool query = ClassifySqlText(text) == TSqlTextKind::Query;
  bool counting = countAllowed && (!query || RecordCountAllowed(text));
  bool openedAgain = false;
  for (;;) {
    TSqlRunOutcome outcome = query ? RunEditable(connection, text) : TSqlRunOutcome();
    if (!outcome.result) outcome = RunScript(connection, text, progress, stop);
    const bool mayRetry = query && outcome.failed && !stop && SingleReadOnlyStatement(connection, text);
    const TQueryRetry retry = mayRetry ? QueryErrorRetry(outcome.error, counting, openedAgain) : TQueryRetry::Fail;
    if (retry == TQueryRetry::OpenAgain) {
      openedAgain = true;
    } else if (retry == TQueryRetry::WithoutCount) {
      counting = false;
    } else {
      outcome.countRecords = counting && outcome.result && sqlite3_stmt_readonly(outcome.result->Handle());
      outcome.query = outcome.result || SingleReadOnlyStatement(connection, text);
      return outcome;
    }
  }
}

std::optional<int64_t> CountRecords(TSqliteConnection& connection, const std::string& statement,
                                    const std::atomic<bool>& stop) {
  const TStopScope scope(connection.Handle(), stop);
  try {
    TSqliteStatement count = connection.Prepare(CountSql(statement));
    if (count.Step()) return count.ColumnInt64(0);
  } catch (const std::exception& error) {
    TLog::Global().Debug(std::string("The records of the result are not counted: ") + error.what());
  }
  return std::nullopt;
}

}  // namespace pentra
