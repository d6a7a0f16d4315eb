#include "sqlrun/SqlRun.h"

#include <sqlite3.h>

#include "app/Log.h"
#include "db/SqliteConnection.h"
#include "sqlrun/EditableSelect.h"
#include "sqlrun/SqlRunRules.h"
#include "sqlrun/StopScope.h"

namespace pentra {

namespace {

constexpr int64_t kProgressStep = 1000;

class TScriptRun {
public:
  TScriptRun(TSqliteConnection& connection, const std::function<void(int64_t)>& progress)
      : connection_(connection), progress_(progress) {}

  // Runs the statements until the last or the first failing one.
  TSqlRunOutcome Run(std::string_view text) {
    TSqlRunOutcome outcome;
    try {
      std::string_view rest = text;
      while (!IsBlankSql(rest)) {
        TSqliteStatement statement = connection_.PrepareFirst(rest, rest);
        if (!statement.Valid()) continue;
        if (statement.ColumnCount() > 0 && IsBlankSql(rest)) {
          const bool hasRow = statement.Step();
          outcome.result = std::make_unique<TResultCursor>(std::move(statement), hasRow);
          break;
        }
        Execute(statement, outcome.affected);
      }
    } catch (const std::exception& error) {
      outcome.failed = true;
      outcome.error = error.what();
    }
    return outcome;
  }

private:
  void Execute(TSqliteStatement& statement, int64_t& total) {
    sqlite3* db = connection_.Handle();
    const int64_t before = sqlite3_total_changes64(db);
    statement.Execute();
    // sqlite3_changes keeps the last count through statements that change no rows (DDL).
    if (statement.ColumnCount() > 0 || sqlite3_total_changes64(db) == before) return;
    const int64_t reached = total + sqlite3_changes64(db);
    if (reached / kProgressStep > total / kProgressStep && progress_) progress_(reached);
    total = reached;
  }

  TSqliteConnection& connection_;
  const std::function<void(int64_t)>& progress_;
};

// A plain select from one table runs with each row's rowid, so that its values can be
// changed; when that fails (a view, a table without rowid) it runs as written.
TSqlRunOutcome RunEditable(TSqliteConnection& connection, std::string_view text) {
  TSqlRunOutcome outcome;
  const std::optional<std::string> withRowId = SelectWithRowId(text);
  if (!withRowId) return outcome;
  try {
    TSqliteStatement statement = connection.Prepare(*withRowId);
    const bool hasRow = statement.Step();
    outcome.result = std::make_unique<TResultCursor>(std::move(statement), hasRow, true);
  } catch (const std::exception&) {
    outcome.result.reset();
  }
  return outcome;
}

}  // namespace

TSqlRunOutcome RunSqlText(TSqliteConnection& connection, std::string_view text, bool countAllowed,
                          const std::function<void(int64_t)>& progress, const std::atomic<bool>& stop) {
  TLog::Global().Debug(text);
  const TStopScope scope(connection.Handle(), stop);
  TScriptRun run(connection, progress);
  const bool query = ClassifySqlText(text) == TSqlTextKind::Query;
  bool counting = countAllowed && (!query || RecordCountAllowed(text));
  bool openedAgain = false;
  for (;;) {
    TSqlRunOutcome outcome = query ? RunEditable(connection, text) : TSqlRunOutcome();
    if (!outcome.result) outcome = run.Run(text);
    const TQueryRetry retry = query && outcome.failed ? QueryErrorRetry(outcome.error, counting, openedAgain) : TQueryRetry::Fail;
    if (retry == TQueryRetry::OpenAgain) {
      openedAgain = true;
    } else if (retry == TQueryRetry::WithoutCount) {
      counting = false;
    } else {
      outcome.countRecords = counting && outcome.result && sqlite3_stmt_readonly(outcome.result->Handle());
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
