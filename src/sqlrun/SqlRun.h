#pragma once
// Running the text of an SQL window on a connection: statement after statement, by the
// rules every script follows (db/UniSqlExecutor.h); the last statement that gives rows
// becomes the result, any other adds the rows it changed to the total. The first failing
// statement ends the run with its message; the statements before it keep their effect,
// except those of a transaction the text began, which is rolled back. A transaction the
// text leaves open at its end stays open (the next run may commit it) and the outcome
// says so.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "db/UniSqlExecutor.h"
#include "sqlrun/ResultCursor.h"

namespace pentra {

class TSqliteConnection;

struct TSqlRunOutcome {
  int64_t affected = 0;        // rows changed by the statements without a result
  bool failed = false;
  std::string error;           // the failing statement's message
  TScriptTransaction transaction = TScriptTransaction::None;
  std::unique_ptr<TResultCursor> result;  // the rows of the last statement, when it gives rows
  bool countRecords = false;   // whether the result's records may be counted
  bool query = false;          // the text gave rows, or is one read-only statement
};

// Runs the text; a text that is one read-only query follows the query's retry rules (a
// text that writes never runs twice). progress gets the total each time it reaches a
// further multiple of 1000. A set stop flag ends the running statement with SQLite's
// "interrupted" error, and a script before its next statement.
TSqlRunOutcome RunSqlText(TSqliteConnection& connection, std::string_view text, bool countAllowed,
                          const std::function<void(int64_t)>& progress, const std::atomic<bool>& stop);

// The number of rows the statement gives, or nothing when counting them fails.
std::optional<int64_t> CountRecords(TSqliteConnection& connection, const std::string& statement,
                                    const std::atomic<bool>& stop);

}  // namespace pentra
