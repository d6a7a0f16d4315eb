#pragma once
// Runs SQL text as a script on a connection: statement after statement, as SQLite itself
// separates them. Every script follows the same rules, whoever runs it (an SQL window, the
// command line, a table the program creates):
// - a text with a NUL byte, or bytes that are not UTF-8, is refused before anything runs;
// - a stop request is honoured before each statement (inside a statement the caller's
//   progress handler stops it);
// - the first failing statement ends the script; its message names the statement's number,
//   its line and its first line; the statements before it keep their effect;
// - a transaction the script began is never lost without a word: when the script fails it
//   is rolled back, when the script ends with it open it is rolled back or kept, as the
//   caller asks, and the outcome says which.
// A script file is read in blocks and run statement after statement, so the memory it takes
// is bounded by its longest statement, not by its size.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "db/SqliteStatement.h"

namespace pentra {

class TSqliteConnection;

// What became of a transaction the script began.
enum class TScriptTransaction {
  None,        // the script began none, or ended the one it began
  RolledBack,  // it failed (or ended) with the transaction open: its changes are gone
  LeftOpen     // it ended with the transaction open and the caller keeps it
};

struct TScriptOptions {
  const std::atomic<bool>* stop = nullptr;
  // The running total of changed rows, each time it reaches a further multiple of 1000.
  std::function<void(int64_t)> progress;
  // The last statement, when it gives rows, is stepped once and handed over, not run out.
  bool keepResult = false;
  // A transaction the script began and left open at its end stays open (else rolled back).
  bool keepOpenTransaction = false;
};

struct TScriptOutcome {
  int64_t affected = 0;  // rows changed by the statements without a result
  bool failed = false;
  std::string error;     // the failing statement's message, with its place in the script
  TScriptTransaction transaction = TScriptTransaction::None;
  TSqliteStatement result;  // with keepResult: the last statement, when it gives rows
  bool resultHasRow = false;
};

// A script file is read in blocks of this many bytes.
inline constexpr size_t kScriptBlockBytes = size_t{1} << 20;

// The texts that say what became of the script's transaction (empty for None).
std::string ScriptTransactionText(TScriptTransaction transaction);

class TUniSqlExecutor {
public:
  explicit TUniSqlExecutor(TSqliteConnection& connection) : connection_(connection) {}

  TScriptOutcome Run(std::string_view script, const TScriptOptions& options = {});
  // Runs the UTF-8 script file (a leading byte order mark is skipped) by the same rules;
  // offsets in its messages are offsets in the file.
  TScriptOutcome RunFile(const std::string& path, const TScriptOptions& options = {},
                         size_t blockBytes = kScriptBlockBytes);
  // Run and RunFile with the default options; raise when the script failed or left its
  // transaction open (which was rolled back), with the message and what became of the transaction.
  bool Execute(std::string_view script);
  bool ExecuteFile(const std::string& path, size_t blockBytes = kScriptBlockBytes);

  // The start of a script file, cut to a length fit for a log.
  static std::string FileHead(const std::string& path);

  TSqliteConnection& Connection() const { return connection_; }

private:
  TSqliteConnection& connection_;  // not owned
};

}  // namespace pentra
