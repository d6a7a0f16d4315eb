#include "db/UniSqlExecutor.h"

#include <sqlite3.h>

#include <algorithm>

#include "app/Error.h"
#include "app/Log.h"
#include "app/Utf8.h"
#include "db/SqliteConnection.h"
#include "db/TextCut.h"

namespace pentra {

namespace {

constexpr int64_t kProgressStep = 1000;
constexpr size_t kShownStatementChars = 80;
constexpr size_t kLoggedScriptChars = 4000;
constexpr size_t kSearchedStatementBytes = 65536;

// Why the text cannot run as a script, or empty: SQLite reads a script only up to a NUL
// byte, and takes its bytes as UTF-8.
std::string RefusedText(std::string_view script) {
  if (const size_t nul = script.find('\0'); nul != std::string_view::npos)
    return "The script holds a NUL byte at offset " + std::to_string(nul) + "; nothing was run.";
  for (size_t pos = 0; pos < script.size();) {
    const size_t start = pos;
    if (NextCodePoint(script, pos) == 0xFFFD && script.substr(start, pos - start) != "\xEF\xBF\xBD")
      return "The script is not UTF-8 text: the byte at offset " + std::to_string(start) +
             " starts no UTF-8 character; nothing was run. Save the script as UTF-8.";
  }
  return {};
}

// The position of the statement's first word: after blanks, comments and empty statements.
size_t StatementStart(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    if (static_cast<unsigned char>(text[i]) <= ' ' || text[i] == ';') {
      ++i;
    } else if (text.compare(i, 2, "--") == 0) {
      i = std::min(text.find('\n', i), text.size());
    } else if (text.compare(i, 2, "/*") == 0) {
      const size_t end = text.find("*/", i + 2);
      i = end == std::string_view::npos ? text.size() : end + 2;
    } else {
      break;
    }
  }
  return i;
}

// Where a statement stands in the script, for its error message.
class TStatementPlace {
public:
  explicit TStatementPlace(std::string_view script) : script_(script) {}

  // The statement that starts in the script at `from`.
  void MoveTo(size_t from) {
    const size_t start = std::min(from + StatementStart(script_.substr(from)), script_.size());
    line_ += static_cast<int>(std::count(script_.begin() + static_cast<std::ptrdiff_t>(counted_),
                                         script_.begin() + static_cast<std::ptrdiff_t>(start), '\n'));
    counted_ = start;
    end_ = script_.size();
    ++number_;
  }
  // The statement ends here (its text is known once it is prepared).
  void EndAt(size_t end) { end_ = std::max(end, counted_); }

  // Where the statement ends: where it was prepared up to, else at the first semicolon that
  // completes it (looked for over a bounded stretch; else the end of the script).
  size_t EndOfStatement() const {
    if (end_ < script_.size()) return end_;
    const std::string_view stretch = script_.substr(counted_, kSearchedStatementBytes);
    for (size_t semicolon = stretch.find(';'); semicolon != std::string_view::npos; semicolon = stretch.find(';', semicolon + 1))
      if (sqlite3_complete(std::string(stretch.substr(0, semicolon + 1)).c_str())) return counted_ + semicolon + 1;
    return script_.size();
  }

  // "statement 3 at line 7: insert into ..." (the statement's first line, cut).
  std::string Text() const {
    std::string_view first = script_.substr(counted_, EndOfStatement() - counted_);
    first = first.substr(0, std::min(first.find_first_of("\r\n"), first.size()));
    std::string shown = LeftChars(first, kShownStatementChars);
    if (shown.size() < first.size()) shown += "...";
    return "statement " + std::to_string(number_) + " at line " + std::to_string(line_) + ": " + shown;
  }

  // The engine's message, with the statement's place when the script holds others.
  std::string Message(const std::exception& error) const {
    const size_t end = EndOfStatement();
    if (number_ == 1 && end + StatementStart(script_.substr(end)) == script_.size()) return error.what();
    return std::string(error.what()) + " (" + Text() + ")";
  }

private:
  std::string_view script_;
  size_t counted_ = 0;  // lines are counted up to here, the statement's start
  size_t end_ = 0;
  int line_ = 1;
  int number_ = 0;
};

// True when nothing but blanks, comments and semicolons follow.
bool NothingAfter(TSqliteConnection& connection, std::string_view rest) {
  try {
    std::string_view after;
    while (!rest.empty()) {
      if (connection.PrepareFirst(rest, after).Valid() || after.size() == rest.size()) return false;
      rest = after;
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void AddChanges(sqlite3* db, int64_t before, int64_t& total, const std::function<void(int64_t)>& progress) {
  // sqlite3_changes keeps the last count through statements that change no rows (DDL).
  if (sqlite3_total_changes64(db) == before) return;
  const int64_t reached = total + sqlite3_changes64(db);
  if (reached / kProgressStep > total / kProgressStep && progress) progress(reached);
  total = reached;
}

}  // namespace

std::string ScriptTransactionText(TScriptTransaction transaction) {
  switch (transaction) {
    case TScriptTransaction::None:
      return {};
    case TScriptTransaction::RolledBack:
      return "The transaction the script began was rolled back: none of the changes made since its BEGIN are kept.";
    case TScriptTransaction::LeftOpen:
      return "The transaction the script began is still open: run COMMIT to keep its changes or ROLLBACK to drop "
             "them. Until then other programs and imports cannot write to this database.";
  }
  return {};
}

TScriptOutcome TUniSqlExecutor::Run(std::string_view script, const TScriptOptions& options) {
  TScriptOutcome outcome;
  if (std::string refused = RefusedText(script); !refused.empty()) {
    outcome.failed = true;
    outcome.error = std::move(refused);
    return outcome;
  }
  sqlite3* db = connection_.Handle();
  const bool wasInTransaction = connection_.InTransaction();
  TStatementPlace place(script);
  try {
    std::string_view rest = script;
    while (!rest.empty()) {
      place.MoveTo(script.size() - rest.size());
      const size_t before = rest.size();
      TSqliteStatement statement;
      try {
        statement = connection_.PrepareFirst(rest, rest);
      } catch (const std::exception& error) {
        throw Error(place.Message(error));
      }
      if (rest.size() == before) throw Error("The script cannot be read on at " + place.Text());
      place.EndAt(script.size() - rest.size());
      if (!statement.Valid()) continue;
      if (options.stop && options.stop->load())
        throw Error("Stopped before " + place.Text() + "; the statements before it have run.");
      try {
        if (options.keepResult && statement.ColumnCount() > 0 && NothingAfter(connection_, rest)) {
          outcome.resultHasRow = statement.Step();
          outcome.result = std::move(statement);
          break;
        }
        const int64_t changesBefore = sqlite3_total_changes64(db);
        statement.Execute();
        if (statement.ColumnCount() == 0) AddChanges(db, changesBefore, outcome.affected, options.progress);
      } catch (const std::exception& error) {
        throw Error(place.Message(error));
      }
    }
  } catch (const std::exception& error) {
    outcome.failed = true;
    outcome.error = error.what();
  }
  const bool leftOpen = !wasInTransaction && connection_.InTransaction();
  if (leftOpen && !outcome.result.Valid() && (outcome.failed || !options.keepOpenTransaction)) {
    connection_.ExecSql("rollback");
    outcome.transaction = TScriptTransaction::RolledBack;
  } else if (leftOpen) {
    outcome.transaction = TScriptTransaction::LeftOpen;
  }
  return outcome;
}

bool TUniSqlExecutor::Execute(std::string_view script) {
  TLog::Global().Debug(LeftChars(script, kLoggedScriptChars));
  const TScriptOutcome outcome = Run(script);
  if (outcome.failed && outcome.transaction == TScriptTransaction::None) throw Error(outcome.error);
  if (outcome.failed) throw Error(outcome.error + " " + ScriptTransactionText(outcome.transaction));
  if (outcome.transaction == TScriptTransaction::RolledBack)
    throw Error("The script ended with its transaction left open (no COMMIT), so it was rolled back: none of the "
                "changes made since its BEGIN are kept. End the script with COMMIT to keep them.");
  return true;
}

}  // namespace pentra
