#pragma once
// Running the text of an SQL window on a connection: statement after statement; the last
// statement that gives rows becomes the result, any other adds the rows it changed to the
// total. The first failing statement ends the run with its message; the statements before
// it keep their effect.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sqlrun/ResultCursor.h"

namespace pentra {

class TSqliteConnection;

struct TSqlRunOutcome {
  int64_t affected = 0;        // rows changed by the statements without a result
  bool failed = false;
  std::string error;           // the failing statement's message
  std::unique_ptr<TResultCursor> result;  // the rows of the last statement, when it gives rows
  bool countRecords = false;   // whether the result's records may be counted
};

// Runs the text; a text that opens as a query follows the query's retry rules. progress
// gets the total each time it reaches a further multiple of 1000. A set stop flag ends the
// running statement with SQLite's "interrupted" error.
TSqlRunOutcome RunSqlText(TSqliteConnection& connection, std::string_view text, bool countAllowed,
                          const std::function<void(int64_t)>& progress, const std::atomic<bool>& stop);

// The number of rows the statement gives, or nothing when counting them fails.
std::optional<int64_t> CountRecords(TSqliteConnection& connection, const std::string& statement,
                                    const std::atomic<bool>& stop);

}  // namespace pentra
