// What the program does with its parameters: SQL scripts on the destination, the runs that
// cannot start, the exit codes, help and version, and the terminal's progress line.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "CliFixture.h"

#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

namespace pentra::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class CommandLineTest : public CliFixture {};

// This expects the session to contain "DestTable=orders", whose length is 16. Otherwise find
// returns npos and replace throws std::out_of_range.
std::string ReplaceTable(std::string session) {
  return session.replace(session.find("DestTable=orders"), 16, "DestTable=nosuch");
}

TEST_F(CommandLineTest, DestSqlScriptRunsOnTheDestination) {
  // The third statement has a ';' inside a quoted string. The expected row "x;y" shows the
  // statement was not split at that semicolon.
  const std::string script = "create table t (a integer);\ninsert into t values (1);\ninsert into t values ('x;y');\n";
  Write("make.sql", script);
  // Run with dest_sql must log the whole script as one info message, between the start and end
  // lines.
  Write("new.db", "");  // a logon opens existing databases only; an empty file is an empty database
  const CliResult run = Run({"dest_sql=make.sql", "sqlite_database=new.db", "logfile=run.log"});

  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(Rows("new.db", "select a from t"), ElementsAre("1", "x;y"));
  EXPECT_THAT(LogMessages("run.log"),
              ElementsAre("[info]\tstart execute sql.", "[info]\t" + script,
                          "[info]\tend execute sql."));
}

// A script far larger than the memory the run takes: it is read in blocks and run statement
// after statement, and the log shows only its start.
TEST_F(CommandLineTest, LargeScriptRunsInBoundedMemory) {
  // 200 << 20 is 209,715,200 bytes of script.
  constexpr size_t kScriptBytes = size_t{200} << 20;
  const std::string path = Path("big.sql");
  {
    std::ofstream script(path, std::ios::binary);
    script << "create table t (id integer primary key, name text);\nbegin;\n";
    // Long statements, so the run's time goes to reading the script rather than to statements.
    const std::string name(100000, 'n');
    size_t written = 0;
    for (int i = 0; written < kScriptBytes; ++i) {
      // Each insert is about 100,040 bytes, so roughly 2,097 are written. Because ids cycle
      // through 0–9, insert or replace leaves 10 rows with 100,000-character names, giving count
      // 10 and a summed length of 1,000,000.
      const std::string insert = "insert or replace into t values (" + std::to_string(i % 10) + ", '" + name + "');\n";
      script << insert;
      written += insert.size();
    }
    script << "commit;\n";
  }
  Write("new.db", "");
  // StartCli is used instead of Run so that wait4 can collect the child's resource usage along
  // with its exit status.
  const pid_t pid = StartCli({"dest_sql=big.sql", "sqlite_database=new.db", "logfile=run.log"}, Path(), Path("home"));
  int status = 0;
  rusage usage{};
  // wait4 fills usage with the child's own peak resident set, ru_maxrss.
  ASSERT_EQ(::wait4(pid, &status, 0, &usage), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
#ifndef __SANITIZE_ADDRESS__
  // The bound is the program's: under the address sanitizer its allocator keeps reserves of its own.
  EXPECT_LT(usage.ru_maxrss * 1024L, 64L << 20);  // kilobytes on Linux
#endif
  EXPECT_THAT(Rows("new.db", "select count(*), sum(length(name)) from t"), ElementsAre("10|1000000"));
  // The log stays under 8 KiB while the script is 200 MiB, so the logged script text must be cut
  // short.
  EXPECT_LT(std::filesystem::file_size(Path("run.log")), 8192u);
}

TEST_F(CommandLineTest, FailingScriptStopsAtTheFailingStatement) {
  Write("new.db", "");
  // The second statement fails. Table u is never created, so the run stops there and does not skip
  // ahead.
  Write("bad.sql", "create table t (a integer);\ninsert into missing values (1);\ncreate table u (b);\n");
  const CliResult run = Run({"sql=bad.sql", "sqlite_database=new.db", "logfile=run.log"});

  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(Rows("new.db", "select name from sqlite_master"), ElementsAre("t"));
  const std::vector<std::string> log = LogMessages("run.log");
  // The log holds four messages: the start, the script text, the error and the end. The end line
  // is still written after the failure.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2], "[error]\texception: no such table: missing (statement 2 at line 2: insert into missing values (1);)");
  EXPECT_EQ(log[3], "[info]\tend execute sql.");
}

// A script's changes are committed, or rolled back with a message and exit code 1; a script
// that cannot be read runs nothing.
TEST_F(CommandLineTest, ScriptsThatDoNotCommitSaySo) {
  // For the committed case, message is empty. The check at the end then asks that no error line
  // was logged at all, since an empty substring would match any error line.
  struct Case {
    const char* what;
    std::string script;
    int exitCode;
    const char* message;  // part of the logged error
    std::vector<std::string> rows;
  } cases[] = {
      {"committed", "begin;\ninsert into t values (1);\ninsert into t values (2);\ncommit;\n", 0, "", {"1", "2"}},
      {"left open", "begin;\ninsert into t values (1);\ninsert into t values (2);\n", 1, "transaction left open", {}},
      {"failing inside", "begin;\ninsert into t values (1);\ninsert into t values (null);\ncommit;\n", 1,
       "NOT NULL constraint failed: t.a (statement 3 at line 3: insert into t values (null);) The transaction the "
       "script began was rolled back",
       {}},
      {"a NUL byte", std::string("insert into t values (1);\n") + '\0' + "insert into t values (2);\n", 1,
       "NUL byte at offset 26", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own database and log, named by what, so one case's rows and messages
    // never reach another.
    const std::string database = std::string(c.what) + ".db";
    Write(database, "");
    // The not null constraint is what makes the "failing inside" case's null insert fail.
    Write("make.sql", "create table t (a integer not null);");
    ASSERT_EQ(Run({"dest_sql=make.sql", "sqlite_database=" + database}).exitCode, 0);
    Write("run.sql", c.script);
    const CliResult run = Run({"sql=run.sql", "sqlite_database=" + database, "logfile=" + std::string(c.what) + ".log"});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(Rows(database, "select a from t order by a"), c.rows);
    const std::vector<std::string> log = LogMessages(std::string(c.what) + ".log");
    const bool logged = std::any_of(log.begin(), log.end(), [&](const std::string& line) {
      return line.starts_with("[error]\texception: ") && line.find(c.message) != std::string::npos;
    });
    // An error is logged exactly when the exit code is nonzero. Success cases must log no error,
    // and failing cases must log one containing their message.
    EXPECT_EQ(logged, c.exitCode != 0);
  }
}

// Runs that cannot start: the message names why, nothing is written, the exit code is 2.
TEST_F(CommandLineTest, RunsThatCannotStart) {
  // One valid session is built, then variants: the same text under an upper-case .XIF extension,
  // one without a [TargetDB] section, one whose table is renamed to nosuch, and one of unknown
  // types.
  const std::string database = CreateOrdersDatabase("orders.db");
  const std::string withLogon = WriteSession("ok.xif", Write("a.xml", Orders({1})), TargetDB(database));
  const std::string capitals = Write("upper.XIF", Read("ok.xif"));
  const std::string noLogon = WriteSession("nologon.xif", Path("a.xml"), "");
  const std::string noTable = Write("notable.xif", ReplaceTable(Read("ok.xif")));
  const std::string garbage = Write("garbage.xif", "[Load]\r\nConvertType=NoSuchType\r\nSourceType=Nothing\r\n" +
                                                       TargetDB(database));
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::string message;
  };
  const std::string noLogonMessage =
      "[error]\tCan not log on to the target database: give it as sqlite_database=FILE, or use a session saved by "
      "the wizard (its [TargetDB] section names the database).";
  const Case cases[] = {
      {"no logon anywhere", {"session=" + noLogon}, noLogonMessage},
      {"missing session, so no logon", {"session=" + Path("gone.xif")}, noLogonMessage},
      {"missing session", {"session=" + Path("gone.xif"), "sqlite_database=" + database},
       "[error]\tsession file: " + Path("gone.xif") + " not exists."},
      {"missing workspace", {"workspace=" + Path("gone.txt"), "sqlite_database=" + database},
       "[error]\tworkspace file: " + Path("gone.txt") + " not exists."},
      {"extension in capitals", {"session=" + capitals}, "[error]\tinvalid session file: " + capitals},
      {"session file of no known type", {"session=" + garbage}, ""},
      {"destination table missing", {"session=" + noTable},
       "[error]\tTable \"nosuch\" does not exist in " + database +
           ": create it with Create Table on the wizard's target page, or with an SQL script (pentravisor-cli "
           "dest_sql=FILE)."},
      {"script without a database", {"source_sql=" + Write("s.sql", "select 1;"), "sqlite_database=" + database},
       "[error]\tcan not execute sql file, check your parameter sql/source_sql/dest_sql."},
      {"missing script", {"dest_sql=" + Path("gone.sql"), "sqlite_database=" + database}, ""},
      {"nothing to run", {"logfile=" + Path("only.log"), "sqlite_database=" + database}, ""},
      {"unreadable database", {"session=" + withLogon, "sqlite_database=" + Path("no/such/folder/x.db")},
       "[error]\tCan not via cmd login database " + Path("no/such/folder/x.db") + "."},
  };
  for (const Case& c : cases) {
    // The log is removed before each case, so LogMessages sees only that case's messages.
    std::filesystem::remove(Path("run.log"));
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back("logfile=" + Path("run.log"));
    const CliResult run = Run(arguments);
    EXPECT_EQ(run.exitCode, 2) << c.what;
    // An empty message means only exit code 2 is checked for that case.
    if (!c.message.empty()) {
      EXPECT_THAT(LogMessages("run.log"), ::testing::Contains(::testing::StartsWith(c.message))) << c.what;
    }
  }
  // Several cases point at orders.db. The table stays empty across all of them, which shows that
  // no case that could not start wrote anything.
  EXPECT_THAT(Rows("orders.db", "select count(*) from orders"), ElementsAre("0"));
}

TEST_F(CommandLineTest, NoLogFileStillRuns) {
  const std::string database = CreateOrdersDatabase("orders.db");
  // No logfile argument is given, and the run must still import both orders and exit 0.
  const CliResult run = Run({"session=" + WriteSession("ok.xif", Write("a.xml", Orders({1, 2})), TargetDB(database))});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(Rows("orders.db", "select count(*) from orders"), ElementsAre("2"));
}

TEST_F(CommandLineTest, HelpListsParametersAndExitCodes) {
  const CliResult help = Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  for (const char* word : {"session=", "workspace=", "logfile=", "sql=", "dest_sql=", "sqlite_database=",
                           "sqlite_password=", "sqlite_unicode=", "Exit codes: 0", "1 an item failed", "2 nothing"}) {
    // The help text must name every parameter and describe each exit code.
    EXPECT_THAT(help.out, HasSubstr(word));
  }
  const CliResult version = Run({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_THAT(version.out, ::testing::StartsWith("Pentravisor "));
}

// The help page on the command line names every parameter the program's --help lists.
TEST_F(CommandLineTest, HelpPageNamesEveryParameter) {
  const CliResult help = Run({"--help"});
  std::ifstream pageFile(std::string(PENTRA_SOURCE_DIR) + "/docs/help/command-line.html");
  const std::string page((std::istreambuf_iterator<char>(pageFile)), std::istreambuf_iterator<char>());
  // The expression captures the parameter lines of --help, each indented two spaces after a
  // newline, such as a lower-case name, '=' and an upper-case placeholder.
  const std::regex parameter(R"(\n  ([a-z_]+=[A-Z]+))");
  int named = 0;
  for (auto it = std::sregex_iterator(help.out.begin(), help.out.end(), parameter); it != std::sregex_iterator(); ++it) {
    ++named;
    EXPECT_THAT(page, HasSubstr("<code>" + (*it)[1].str() + "</code>"));
  }
  // At least one match is required, so a change to the help layout cannot leave the loop checking
  // nothing.
  EXPECT_GT(named, 0);
}

TEST_F(CommandLineTest, TerminalShowsProgressAndSummaryButTheLogGetsNothingExtra) {
  const std::string database = CreateOrdersDatabase("orders.db");
  const std::string session = WriteSession("ok.xif", Write("a.xml", Orders({1, 2, 3})), TargetDB(database));
  // Both runs import the same session. The run given true is the one whose err must show progress
  // and the summary, while quiet's err stays empty.
  const CliResult quiet = Run({"session=" + session, "logfile=" + Path("quiet.log")});
  const CliResult shown = Run({"session=" + session, "logfile=" + Path("shown.log")}, true);

  EXPECT_EQ(shown.exitCode, 0);
  EXPECT_THAT(shown.err, HasSubstr("rows"));
  EXPECT_THAT(shown.err, HasSubstr("Total Convert Records: 3"));
  EXPECT_THAT(shown.err, HasSubstr("End Convert"));
  EXPECT_THAT(shown.err, HasSubstr("[info]\t" + session));
  EXPECT_EQ(quiet.err, "");
  // Equal message counts in the two logs show that the terminal output adds nothing to the log
  // file.
  EXPECT_EQ(LogMessages("shown.log").size(), LogMessages("quiet.log").size());

  // Without a log file the terminal still says why nothing ran.
  const CliResult missing = Run({"session=" + Path("gone.xif"), "sqlite_database=" + database}, true);
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_THAT(missing.err, HasSubstr("[error]\tsession file: " + Path("gone.xif") + " not exists."));
}

}  // namespace
}  // namespace pentra::testing
