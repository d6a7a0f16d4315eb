// The rules every script follows, through the two ways users run one: an SQL window (its
// substitution, then its execution) and the command line's "sql=" (the executor). Each case
// gives the database's state after the run, taken on the connection that ran it.
#include <gtest/gtest.h>

#include <fstream>
#include <future>

#include "TempDir.h"
#include "db/SqliteConnection.h"
#include "db/UniSqlExecutor.h"
#include "sqlrun/DefinedValuesParser.h"
#include "sqlrun/SqlExecution.h"
#include "sqlrun/SqlRun.h"
#include "sqlrun/SqlRunView.h"

using namespace pentra;

namespace {

constexpr const char* kSchema =
    "create table p (name text not null, age integer);"
    "insert into p values ('Alice', 50), ('Bob', 40), ('Carol', 30);"
    "create table log (x text);"
    "create table guarded (x);"
    "create trigger guard before insert on guarded begin select raise(abort, '23000: guarded'); end;";

constexpr const char* kState =
    "select (select group_concat(name || ' ' || age, ', ') from (select * from p order by rowid)) || ' | ' || "
    "coalesce((select group_concat(x, ', ') from (select * from log order by rowid)), '')";

constexpr const char* kBase = "Alice 50, Bob 40, Carol 30 | ";

class ScriptRulesTest : public ::testing::Test {
protected:
  // A database of its own for each run.
  std::unique_ptr<TSqliteConnection> NewDatabase() {
    auto connection = std::make_unique<TSqliteConnection>();
    connection->SetDatabase(dir.Path("db" + std::to_string(++databases) + ".db"));
    connection->SetSpecificOption("ForceCreateDatabase", "True");
    connection->Open();
    connection->ExecSql("pragma synchronous = off");
    TUniSqlExecutor(*connection).Execute(kSchema);
    return connection;
  }

  static std::string State(TSqliteConnection& connection) {
    TSqliteStatement statement = connection.Prepare(kState);
    statement.Step();
    return statement.ColumnText(0);
  }

  // What an SQL window does with the text: DEFINE lines and macros (none may be asked
  // for here), then the run on its worker.
  static TSqlRunResult RunInWindow(TSqliteConnection& connection, const std::string& text) {
    TDefinedValuesParser parser;
    const std::string substituted = parser.Substitute(text);
    EXPECT_TRUE(TDefinedValuesParser::Macros(substituted).empty()) << text;
    TSqlExecution execution(connection);
    std::promise<TSqlRunResult> done;
    execution.Run(substituted, true, nullptr, [&done](TSqlRunResult result) { done.set_value(std::move(result)); });
    return done.get_future().get();
  }

  // What "sql=" does with the script, read from its file in blocks of `blockBytes`; the
  // message it raises, or empty.
  std::string RunOnCommandLine(TSqliteConnection& connection, const std::string& script, size_t blockBytes) {
    const std::string path = dir.Path("script" + std::to_string(databases) + ".sql");
    std::ofstream(path, std::ios::binary) << script;
    try {
      TUniSqlExecutor(connection).ExecuteFile(path, blockBytes);
      return {};
    } catch (const std::exception& error) {
      return error.what();
    }
  }

  pentra::testing::TempDir dir;
  int databases = 0;
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST_F(ScriptRulesTest, WindowAndCommandLine) {
  const std::string rolledBack = ScriptTransactionText(TScriptTransaction::RolledBack);
  struct Case {
    const char* what;
    std::string script;
    const char* windowError;  // part of the window's error; "" when the run succeeds
    TScriptTransaction windowTransaction;
    std::string windowState;
    const char* lineError;  // part of the command line's message; "" when it succeeds
    std::string lineState;
  } cases[] = {
      {"a failing statement inside BEGIN rolls the whole transaction back, and says so",
       "begin;\ninsert into p values ('Dan', 20);\ninsert into p values (null, 1);\ncommit;",
       "NOT NULL constraint failed: p.name (statement 3 at line 3: insert into p values (null, 1);)",
       TScriptTransaction::RolledBack, kBase, "rolled back", kBase},
      {"a script ending with its transaction open: kept open in the window, rolled back on the command line",
       "begin;\ninsert into p values ('Dan', 20);\ninsert into p values ('Eve', 10);\n", "",
       TScriptTransaction::LeftOpen, "Alice 50, Bob 40, Carol 30, Dan 20, Eve 10 | ", "transaction left open", kBase},
      {"a committed transaction is kept", "begin; insert into p values ('Dan', 20); commit;", "",
       TScriptTransaction::None, "Alice 50, Bob 40, Carol 30, Dan 20 | ", "", "Alice 50, Bob 40, Carol 30, Dan 20 | "},
      {"a NUL byte refuses the script before anything runs",
       std::string("insert into p values ('Dan', 20);\n") + '\0' + "insert into log values ('x');",
       "NUL byte at offset 34; nothing was run", TScriptTransaction::None, kBase, "NUL byte at offset 34", kBase},
      {"bytes that are not UTF-8 refuse the script", "insert into p values ('Dan', 20);\ninsert into log values ('caf\xe9');",
       "byte at offset 62 starts no UTF-8 character", TScriptTransaction::None, kBase, "byte at offset 62 starts no UTF-8 character", kBase},
      {"an error names the statement's number, its line and its first line",
       "insert into log values ('one');\n\n  -- the second\n  insert into nosuch\n values (1);",
       "no such table: nosuch (statement 2 at line 4: insert into nosuch)", TScriptTransaction::None,
       std::string(kBase) + "one", "(statement 2 at line 4: insert into nosuch)", std::string(kBase) + "one"},
      {"DEFINE at a line start inside a literal is text",
       "insert into log values ('Glossary:\nDEFINE the term before use.\nDefine it once.\nEnd');", "",
       TScriptTransaction::None, std::string(kBase) + "Glossary:\nDEFINE the term before use.\nDefine it once.\nEnd", "",
       std::string(kBase) + "Glossary:\nDEFINE the term before use.\nDefine it once.\nEnd"},
      {"an ampersand inside a literal is text",
       "insert into log values ('Smith&Sons'), ('r&d@example.com'), ('AT&T');", "", TScriptTransaction::None,
       std::string(kBase) + "Smith&Sons, r&d@example.com, AT&T", "",
       std::string(kBase) + "Smith&Sons, r&d@example.com, AT&T"},
      {"an error starting with 23 does not run a script that wrote a second time",
       "select 1;\ninsert into log values ('once');\ninsert into guarded values (1);", "23000: guarded",
       TScriptTransaction::None, std::string(kBase) + "once", "23000: guarded", std::string(kBase) + "once"},
      {"statements after a result: the last result is the window's, the rest run",
       "update p set age = age + 1 where name = 'Bob';\nselect * from p order by 2;", "", TScriptTransaction::None,
       "Alice 50, Bob 41, Carol 30 | ", "", "Alice 50, Bob 41, Carol 30 | "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto window = NewDatabase();
    const TSqlRunResult result = RunInWindow(*window, c.script);
    EXPECT_EQ(result.failed, *c.windowError != '\0') << result.error;
    EXPECT_TRUE(Contains(result.error, c.windowError)) << result.error;
    EXPECT_EQ(result.transaction, c.windowTransaction);
    EXPECT_EQ(window->InTransaction(), c.windowTransaction == TScriptTransaction::LeftOpen);
    EXPECT_EQ(State(*window), c.windowState);
    // The window says what became of the transaction.
    const TSqlRunView view = RunView(result);
    const std::string shown = view.warning + [&] {
      std::string memo;
      for (const TMemoLine& line : view.memo) memo += line.text + "\n";
      return memo;
    }();
    EXPECT_EQ(Contains(shown, ScriptTransactionText(c.windowTransaction)), true) << shown;
    if (c.windowTransaction == TScriptTransaction::RolledBack) EXPECT_TRUE(Contains(shown, rolledBack)) << shown;

    // Read in one block, and in blocks so small that statements span several.
    for (const size_t blockBytes : {kScriptBlockBytes, size_t{5}}) {
      auto line = NewDatabase();
      const std::string message = RunOnCommandLine(*line, c.script, blockBytes);
      EXPECT_EQ(message.empty(), *c.lineError == '\0') << blockBytes << ": " << message;
      EXPECT_TRUE(Contains(message, c.lineError)) << blockBytes << ": " << message;
      EXPECT_FALSE(line->InTransaction());
      EXPECT_EQ(State(*line), c.lineState) << blockBytes;
    }
  }
}

// Stop is honoured between statements: a script of many one-row inserts ends at the next
// statement after the request, and a transaction it began is rolled back.
TEST_F(ScriptRulesTest, StopEndsAScriptOfShortStatements) {
  std::string inserts;
  for (int i = 0; i < 5000; ++i) inserts += "insert into log values ('" + std::to_string(i) + "');\n";
  for (const bool inTransaction : {false, true}) {
    SCOPED_TRACE(inTransaction ? "inside BEGIN" : "without a transaction");
    auto connection = NewDatabase();
    std::atomic<bool> stop{false};
    const TSqlRunOutcome outcome = RunSqlText(*connection, (inTransaction ? "begin;\n" : "") + inserts, true,
                                              [&stop](int64_t) { stop = true; }, stop);
    EXPECT_TRUE(outcome.failed);
    EXPECT_TRUE(outcome.error.starts_with("Stopped before statement ")) << outcome.error;
    TSqliteStatement count = connection->Prepare("select count(*) from log");
    count.Step();
    EXPECT_EQ(count.ColumnInt64(0), inTransaction ? 0 : 1000);
    EXPECT_EQ(outcome.transaction, inTransaction ? TScriptTransaction::RolledBack : TScriptTransaction::None);
    EXPECT_FALSE(connection->InTransaction());
  }
}

// A script of a blank, a comment or a semicolon alone does nothing and ends.
TEST_F(ScriptRulesTest, EmptyScriptsEnd) {
  for (const char* script : {"", "  \n", "-- nothing", "/* open comment", ";;", "insert into log values ('x'); -- end"}) {
    auto connection = NewDatabase();
    const TScriptOutcome outcome = TUniSqlExecutor(*connection).Run(script);
    EXPECT_FALSE(outcome.failed) << script << ": " << outcome.error;
  }
}
