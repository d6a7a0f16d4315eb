#pragma once
// Runs SQL text as a script on a connection: statement after statement, as SQLite itself
// separates them; the first failing statement stops the script with the engine's message.
#include <string_view>

namespace pentra {

class TSqliteConnection;

class TUniSqlExecutor {
public:
  explicit TUniSqlExecutor(TSqliteConnection& connection) : connection_(connection) {}

  // Logs the script at debug level on "Global" and runs it. Statements before a failing
  // one keep their effect; a transaction that the script opened and left open by failing
  // is rolled back, so the connection is never left holding a lock.
  bool Execute(std::string_view script);

  TSqliteConnection& Connection() const { return connection_; }

private:
  TSqliteConnection& connection_;  // not owned
};

}  // namespace pentra
