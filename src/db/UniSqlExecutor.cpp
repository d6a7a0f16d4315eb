#include "db/UniSqlExecutor.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>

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
// byte, and takes its bytes as UTF-8. `offset` is where the text starts in its file.
std::string NulText(size_t offset) {
  return "The script holds a NUL byte at offset " + std::to_string(offset) + "; nothing was run.";
}

std::string RefusedText(std::string_view script, size_t offset = 0) {
  if (const size_t nul = script.find('\0'); nul != std::string_view::npos) return NulText(offset + nul);
  for (size_t pos = 0; pos < script.size();) {
    const size_t start = pos;
    if (NextCodePoint(script, pos) == 0xFFFD && script.substr(start, pos - start) != "\xEF\xBF\xBD")
      return "The script is not UTF-8 text: the byte at offset " + std::to_string(offset + start) +
             " starts no UTF-8 character; nothing was run. Save the script as UTF-8.";
  }
  return {};
}

// True when the text up to `end` is a run of complete statements.
bool CompleteUpTo(std::string& text, size_t end) {
  if (end == text.size()) return sqlite3_complete(text.c_str());
  const char kept = text[end];
  text[end] = '\0';
  const bool complete = sqlite3_complete(text.c_str());
  text[end] = kept;
  return complete;
}

// Where the complete statements at the text's start end (0 when none has ended). Only the
// semicolons from `from` on are tried: none before it ended a statement.
size_t CompleteEnd(std::string& text, size_t from) {
  for (size_t semicolon = text.rfind(';'); semicolon != std::string::npos && semicolon >= from;
       semicolon = semicolon == 0 ? std::string::npos : text.rfind(';', semicolon - 1))
    if (CompleteUpTo(text, semicolon + 1)) return semicolon + 1;
  return 0;
}

// Reads a script file in blocks and hands on its text in pieces that end where a statement
// ends; the last piece holds what follows the last complete statement. `run` returns false
// to read no further. Returns why the file cannot run as a script, or empty.
std::string ForEachPiece(const std::string& path, size_t blockBytes,
                         const std::function<bool(std::string_view piece, bool last)>& run) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Error("Cannot open the script file \"" + path + "\".");
  std::string block(std::max<size_t>(blockBytes, 1), '\0');
  std::string pending;
  size_t offset = 0;  // where pending starts in the file
  bool markChecked = false;
  for (bool last = false; !last;) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    const std::string_view read(block.data(), static_cast<size_t>(in.gcount()));
    last = read.size() < block.size();
    if (const size_t nul = read.find('\0'); nul != std::string_view::npos) return NulText(offset + pending.size() + nul);
    size_t from = pending.size();
    pending.append(read);
    if (!markChecked && (pending.size() >= 3 || last)) {
      markChecked = true;
      if (pending.starts_with("\xEF\xBB\xBF")) {
        pending.erase(0, 3);
        offset = 3;
        from = 0;
      }
    }
    const size_t cut = last ? pending.size() : CompleteEnd(pending, from);
    if (cut == 0 && !last) continue;
    const std::string_view piece(pending.data(), cut);
    if (std::string refused = RefusedText(piece, offset); !refused.empty()) return refused;
    if (!run(piece, last)) break;
    pending.erase(0, cut);
    offset += cut;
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
  // The script goes on with this piece; `last` when nothing follows it.
  void NextPiece(std::string_view piece, bool last) {
    script_ = piece;
    counted_ = end_ = 0;
    last_ = last;
  }
  // The piece has run: its lines are counted (before its text goes).
  void EndPiece() {
    line_ += static_cast<int>(std::count(script_.begin() + static_cast<std::ptrdiff_t>(counted_), script_.end(), '\n'));
    counted_ = script_.size();
  }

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
    if (number_ == 1 && last_ && end + StatementStart(script_.substr(end)) == script_.size()) return error.what();
    return std::string(error.what()) + " (" + Text() + ")";
  }

private:
  std::string_view script_;
  size_t counted_ = 0;  // lines are counted up to here, the statement's start
  size_t end_ = 0;
  int line_ = 1;
  int number_ = 0;
  bool last_ = true;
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

TScriptOutcome Refused(std::string error) {
  TScriptOutcome outcome;
  outcome.failed = true;
  outcome.error = std::move(error);
  return outcome;
}

// Runs a script handed over in pieces that end where statements end.
class TScriptRunner {
public:
  TScriptRunner(TSqliteConnection& connection, const TScriptOptions& options)
      : connection_(connection), options_(options), wasInTransaction_(connection.InTransaction()) {}

  // Runs the piece's statements; false when the script has ended (it failed, was stopped, or
  // handed over its result).
  bool RunPiece(std::string_view piece, bool last) {
    place_.NextPiece(piece, last);
    try {
      std::string_view rest = piece;
      while (!rest.empty()) {
        place_.MoveTo(piece.size() - rest.size());
        const size_t before = rest.size();
        TSqliteStatement statement;
        try {
          statement = connection_.PrepareFirst(rest, rest);
        } catch (const std::exception& error) {
          throw Error(place_.Message(error));
        }
        if (rest.size() == before) throw Error("The script cannot be read on at " + place_.Text());
        place_.EndAt(piece.size() - rest.size());
        if (!statement.Valid()) continue;
        if (options_.stop && options_.stop->load())
          throw Error("Stopped before " + place_.Text() + "; the statements before it have run.");
        try {
          if (options_.keepResult && last && statement.ColumnCount() > 0 && NothingAfter(connection_, rest)) {
            outcome_.resultHasRow = statement.Step();
            outcome_.result = std::move(statement);
            return false;
          }
          const int64_t changesBefore = sqlite3_total_changes64(connection_.Handle());
          statement.Execute();
          if (statement.ColumnCount() == 0)
            AddChanges(connection_.Handle(), changesBefore, outcome_.affected, options_.progress);
        } catch (const std::exception& error) {
          throw Error(place_.Message(error));
        }
      }
    } catch (const std::exception& error) {
      Fail(error.what());
    }
    place_.EndPiece();
    return !outcome_.failed;
  }

  void Fail(std::string error) {
    outcome_.failed = true;
    outcome_.error = std::move(error);
  }

  // The outcome, once what became of a transaction the script began is settled.
  TScriptOutcome Finish() {
    const bool leftOpen = !wasInTransaction_ && connection_.InTransaction();
    if (leftOpen && !outcome_.result.Valid() && (outcome_.failed || !options_.keepOpenTransaction)) {
      connection_.ExecSql("rollback");
      outcome_.transaction = TScriptTransaction::RolledBack;
    } else if (leftOpen) {
      outcome_.transaction = TScriptTransaction::LeftOpen;
    }
    return std::move(outcome_);
  }

private:
  TSqliteConnection& connection_;
  const TScriptOptions& options_;
  const bool wasInTransaction_;
  TStatementPlace place_;
  TScriptOutcome outcome_;
};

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
  if (std::string refused = RefusedText(script); !refused.empty()) return Refused(std::move(refused));
  TScriptRunner runner(connection_, options);
  runner.RunPiece(script, true);
  return runner.Finish();
}

TScriptOutcome TUniSqlExecutor::RunFile(const std::string& path, const TScriptOptions& options, size_t blockBytes) {
  try {
    // The whole file is read once before anything runs: a script that cannot run runs nothing.
    if (std::string refused = ForEachPiece(path, blockBytes, [](std::string_view, bool) { return true; });
        !refused.empty())
      return Refused(std::move(refused));
    TScriptRunner runner(connection_, options);
    std::string refused = ForEachPiece(path, blockBytes, [&runner](std::string_view piece, bool last) {
      return runner.RunPiece(piece, last);
    });
    if (!refused.empty()) runner.Fail("The script file changed while it ran: " + refused);
    return runner.Finish();
  } catch (const std::exception& error) {
    return Refused(error.what());
  }
}

namespace {

// Raises when the script failed or left its transaction open, which was rolled back.
void RaiseFailure(const TScriptOutcome& outcome) {
  if (outcome.failed && outcome.transaction == TScriptTransaction::None) throw Error(outcome.error);
  if (outcome.failed) throw Error(outcome.error + " " + ScriptTransactionText(outcome.transaction));
  if (outcome.transaction == TScriptTransaction::RolledBack)
    throw Error("The script ended with its transaction left open (no COMMIT), so it was rolled back: none of the "
                "changes made since its BEGIN are kept. End the script with COMMIT to keep them.");
}

}  // namespace

bool TUniSqlExecutor::Execute(std::string_view script) {
  TLog::Global().Debug(LeftChars(script, kLoggedScriptChars));
  RaiseFailure(Run(script));
  return true;
}

bool TUniSqlExecutor::ExecuteFile(const std::string& path, size_t blockBytes) {
  RaiseFailure(RunFile(path, {}, blockBytes));
  return true;
}

std::string TUniSqlExecutor::FileHead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(kLoggedScriptChars * 4 + 3, '\0');  // a character takes at most 4 bytes
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  std::string_view text = head;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::string shown = LeftChars(text, kLoggedScriptChars);
  if (shown.size() < text.size() || !in.eof()) shown += "...";
  return shown;
}

}  // namespace pentra
