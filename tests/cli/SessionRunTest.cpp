// 1 To 1 sessions run through the program: logon from the session file or the command line,
// the log file's lines, a URL source, and the log file that must not be the source.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <atomic>
#include <cstdlib>
#include <chrono>
#include <thread>

#include "CliFixture.h"
#include "LocalHttpServer.h"

namespace pentra::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::MatchesRegex;

std::string ReplaceText(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

constexpr const char* kEndLine = "3 records    Elapsed: [0-9][0-9]:[0-9][0-9]:[0-9][0-9]\\.[0-9][0-9][0-9]";

class SessionRunTest : public CliFixture {};

TEST_F(SessionRunTest, TargetDBSectionLogsOnAndEveryLineIsLogged) {
  const std::string database = CreateOrdersDatabase("orders.db");
  const std::string xml = Write("orders.xml", Orders({1, 2, 3}));
  const std::string session = WriteSession("orders.xif", xml, TargetDB(database));

  const CliResult run = Run({"session=" + session, "logfile=" + Path("run.log")});

  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(Rows("orders.db", "select ID, CUSTOMER, AMOUNT from orders order by ID"),
              ElementsAre("1|C1|1.5", "2|C2|2.5", "3|C3|3.5"));
  EXPECT_THAT(LogMessages("run.log"),
              ElementsAre("[info]\t" + session, "Start Convert", "From File: " + xml, "To Table: [orders]", MatchesRegex(kEndLine),
                          "Total Convert Records: 3", "End Convert"));
  // Nothing reaches a terminal that is not there.
  EXPECT_EQ(run.err, "");
}

TEST_F(SessionRunTest, CommandLineDatabaseOverridesTheSessionFile) {
  const std::string named = Path("named.db");
  CreateOrdersDatabase("given.db");
  const std::string session = WriteSession("orders.xif", Write("orders.xml", Orders({7})), TargetDB(named));

  // Names and values are taken as written around blanks; the first of a name counts.
  const CliResult run = Run({" SESSION = " + session, "Sqlite_Database=" + Path("given.db"),
                             "sqlite_database=" + named});

  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(Rows("given.db", "select ID from orders"), ElementsAre("7"));
  EXPECT_FALSE(Exists("named.db"));
}

TEST_F(SessionRunTest, UrlSourceIsDownloadedBeforeTheRun) {
  test::LocalHttpServer server;
  server.Route("/feed.xml", [](int socket) { test::LocalHttpServer::Reply(socket, "200 OK", Orders({4, 5})); });
  const std::string database = CreateOrdersDatabase("orders.db");
  const std::string local = Path("download/feed.xml");
  std::filesystem::create_directories(Path("download"));
  const std::string session = WriteSession("url.xif", local, TargetDB(database),
                                           "SourceStoreType=Url\r\nSourceUrl=" + server.Url("/feed.xml") + "\r\n");

  const CliResult run = Run({"session=" + session, "logfile=" + Path("run.log")});

  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(Rows("orders.db", "select ID from orders order by ID"), ElementsAre("4", "5"));
  EXPECT_THAT(LogMessages("run.log"),
              ElementsAre("[info]\t" + session, "[info]\tStart download", "[info]\tFrom " + server.Url("/feed.xml"),
                          "[info]\tTo " + local, "[info]\tEnd download", "Start Convert",
                          "From File: " + local, "To Table: [orders]",
                          MatchesRegex("2 records    Elapsed: .*"), "Total Convert Records: 2", "End Convert"));
}

TEST_F(SessionRunTest, LogFileThatIsTheSourceIsRefused) {
  const std::string database = CreateOrdersDatabase("orders.db");
  const std::string xml = Write("orders.xml", Orders({1}));
  const std::string session = WriteSession("self.xif", xml, TargetDB(database), "LogFile=" + xml + "\r\n");

  const CliResult run = Run({"session=" + session, "logfile=" + Path("run.log")});

  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(Rows("orders.db", "select count(*) from orders"), ElementsAre("0"));
  EXPECT_EQ(Read("orders.xml"), Orders({1}));
  EXPECT_THAT(LogMessages("run.log"),
              ElementsAre("[info]\t" + session, "Start Convert", "Convert Failed",
                          "ConvertSessionExecutor.Convert ConvertSession.ConfigOne(0) Exception",
                          "Log File can not set to Source Data File.\n" + xml, "Total Convert Records: 0",
                          "End Convert"));
}

// Neither the session's SQL file nor the command line's log file may be one of the files
// the run reads, however the name is spelled: the file stays as it was and nothing is
// written.
TEST_F(SessionRunTest, RunsNeverWriteOverTheirInputs) {
  struct Case {
    std::string what;
    std::string sqlFile;   // the session's SaveToSqlFile ("" for none)
    std::string logFile;   // the logfile= parameter
    std::string message;   // the first line of the refusal
  };
  fs::create_directories(Path("sub"));
  const std::string database = CreateOrdersDatabase("orders.db");
  const std::string xml = Write("orders.xml", Orders({1, 2}));
  const std::string session = Path("run.xif");
  const std::string other = Path("sub/../run.xif");
  fs::create_symlink(xml, Path("link.xml"));
  const Case cases[] = {
      {"sql file is the database", database, Path("run.log"), "SQL File can not set to Database File."},
      {"sql file is the source by a link", Path("link.xml"), Path("run.log"), "SQL File can not set to Source Data File."},
      {"sql file is the session", other, Path("run.log"), "SQL File can not set to Session File."},
      {"log file is the source", "", Path("sub/../orders.xml"), "Log File can not set to Source Data File."},
      {"log file is the session", "", other, "Log File can not set to Session File."},
      {"log file is the database", "", database, "Log File can not set to Database File."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(Path("run.log"));
    const std::string sql = c.sqlFile.empty() ? "" : "SaveToSql=1\r\nSaveToSqlFile=" + c.sqlFile + "\r\n";
    WriteSession("run.xif", xml, TargetDB(database), sql);
    const std::string sessionText = Read("run.xif");
    const CliResult run = Run({"session=" + session, "logfile=" + c.logFile});

    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(Read("orders.xml"), Orders({1, 2}));
    EXPECT_EQ(Read("run.xif"), sessionText);
    EXPECT_THAT(Rows("orders.db", "select count(*) from orders"), ElementsAre("0"));
    EXPECT_FALSE(Exists("orders.db.bak") || Exists("orders.xml.bak") || Exists("run.xif.bak"));
    const std::string said = c.sqlFile.empty() ? run.err : Read("run.log");
    EXPECT_NE(said.find(c.message), std::string::npos) << said;
  }
}

TEST_F(SessionRunTest, RowsOverTheErrorLimitEndPartly) {
  const std::string database = CreateOrdersDatabase("orders.db");
  Sql("orders.db", "create unique index one_customer on orders (CUSTOMER)");
  Sql("orders.db", "insert into orders values (0, 'C2', 0), (0, 'C3', 0)");
  const std::string session = WriteSession("limit.xif", Write("orders.xml", Orders({1, 2, 3, 4})), TargetDB(database),
                                           "ErrorsToAllow=1\r\n");

  const CliResult run = Run({"session=" + session, "logfile=" + Path("run.log")});

  // Rows 2 and 3 fail; the second failure passes the limit of one and stops the loop.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(Rows("orders.db", "select ID from orders where ID > 0"), ElementsAre("1"));
  const std::vector<std::string> log = LogMessages("run.log");
  EXPECT_THAT(log, ::testing::Contains("Maxinum error count (1) exceeded. "));
  EXPECT_THAT(log, ::testing::Contains(MatchesRegex("1 records    Elapsed: .*\\.  2 rows can not convert\\.")));
}

}  // namespace
// A session that cannot run says what is missing or wrong in the user's terms.
TEST_F(SessionRunTest, SessionsThatCannotRunSayWhy) {
  const std::string database = CreateOrdersDatabase("orders.db");
  const std::string xml = Write("orders.xml", Orders({1}));
  const std::string loadKeys = "[Load]\r\nConvertType=XmlToTable\r\nSourceType=Xml\r\nDestType=Table\r\n";
  std::string noTable = OrderKeys();
  noTable.erase(noTable.find("DestTable=orders\r\n"), std::string("DestTable=orders\r\n").size());
  const struct {
    std::string what, session, message;
  } cases[] = {
      {"no table", loadKeys + "SourceFile=" + xml + "\r\n" + noTable + TargetDB(database),
       "No destination table is set: the session names none (key \"DestTable\")."},
      {"no source", loadKeys + OrderKeys() + TargetDB(database), "No XML source file is set: the session names none."},
      {"folder as source", loadKeys + "SourceFile=" + Path() + "\r\n" + OrderKeys() + TargetDB(database),
       "The XML source is a folder, not a file: " + Path()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CliResult run = Run({"session=" + Write("bad.xif", c.session), "logfile=" + Path("bad.log")});
    EXPECT_NE(run.exitCode, 0);
    const std::string log = Read("bad.log");
    EXPECT_NE(log.find(c.message), std::string::npos) << log;
    EXPECT_EQ(log.find("Can not find"), std::string::npos) << log;
  }
}

// Field names with characters a parameter name cannot hold still import.
TEST_F(SessionRunTest, FieldNamesWithPunctuationImport) {
  Sql("odd.db", "create table orders ([ID;x] INTEGER, [C,U=S+T] TEXT, [AMOUNT] REAL)");
  const std::string session = Write("odd.xif", "[Load]\r\nConvertType=XmlToTable\r\nSourceType=Xml\r\nDestType=Table\r\n"
                                    "SourceFile=" + Write("orders.xml", Orders({1, 2})) + "\r\n"
                                    "DataItem=<orders>|<order>\r\nSublevel=1\r\nColumns=1|2|3\r\n"
                                    "SelectedColumnNames=id|customer|amount\r\nMapColumns=1\r\nDestTable=orders\r\n"
                                    "LoadType=0\r\nDestFields=ID;x*INTEGER**|C,U=S+T*TEXT**|AMOUNT*REAL**\r\n" +
                                    TargetDB(Path("odd.db")));
  const CliResult run = Run({"session=" + session, "logfile=" + Path("odd.log")});
  EXPECT_EQ(run.exitCode, 0) << Read("odd.log");
  EXPECT_THAT(Rows("odd.db", "select * from orders order by 1"), ElementsAre("1|C1|1.5", "2|C2|2.5"));
}

// Selected columns the file does not have: each is named in a warning; when the file has
// none of them the item fails instead of writing rows of empty values.
TEST_F(SessionRunTest, SelectedColumnsTheFileLacks) {
  const std::string database = CreateOrdersDatabase("orders.db");
  const std::string xml = Write("orders.xml", Orders({1, 2}));
  const auto sessionSelecting = [&](const std::string& names) {
    std::string keys = OrderKeys();
    keys.replace(keys.find("id|customer|amount"), std::string("id|customer|amount").size(), names);
    return Write("cols.xif", "[Load]\r\nConvertType=XmlToTable\r\nSourceType=Xml\r\nDestType=Table\r\n"
                             "SourceFile=" + xml + "\r\n" + keys + TargetDB(database));
  };

  CliResult run = Run({"session=" + sessionSelecting("id|client|amount"), "logfile=" + Path("some.log")});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_THAT(Rows("orders.db", "select * from orders order by ID"), ElementsAre("1||1.5", "2||2.5"));
  EXPECT_NE(Read("some.log").find("The selected column \"client\" is not among the columns of the source"),
            std::string::npos) << Read("some.log");

  Sql("orders.db", "delete from orders");
  run = Run({"session=" + sessionSelecting("ident|client|total"), "logfile=" + Path("none.log")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(Rows("orders.db", "select count(*) from orders"), ElementsAre("0"));
  EXPECT_NE(Read("none.log").find("None of the selected columns is among the columns of the source: \"ident\", "
                                  "\"client\", \"total\""),
            std::string::npos) << Read("none.log");
}

// "Upsert" into a table without a key the rows can conflict on appends every row: the log
// says so before the first row; with such a key the rows are replaced and nothing is said.
TEST_F(SessionRunTest, UpsertWithoutAConflictingKeyIsNamed) {
  const std::string xml = Write("orders.xml", Orders({1, 2}));
  const std::string warning = "Table \"orders\" has no primary key or unique index on the written fields";
  const struct {
    std::string what, createTable, rowsAfterTwoRuns;
    bool warned;
  } cases[] = {
      {"no key", "create table orders (ID INTEGER, CUSTOMER TEXT, AMOUNT REAL)", "4", true},
      {"key not written", "create table orders (ID INTEGER, CUSTOMER TEXT, AMOUNT REAL, CODE TEXT UNIQUE)", "4", true},
      {"unique index", "create table orders (ID INTEGER, CUSTOMER TEXT, AMOUNT REAL); create unique index o_id on orders (ID)", "2", false},
      {"rowid primary key", "create table orders (ID INTEGER PRIMARY KEY, CUSTOMER TEXT, AMOUNT REAL)", "2", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(Path("up.db"));
    Sql("up.db", c.createTable);
    std::string keys = OrderKeys("UpdateKey=ID\r\n");
    keys.replace(keys.find("LoadType=0"), 10, "LoadType=3");
    const std::string session = Write("up.xif", "[Load]\r\nConvertType=XmlToTable\r\nSourceType=Xml\r\nDestType=Table\r\n"
                                                "SourceFile=" + xml + "\r\n" + keys + TargetDB(Path("up.db")));
    fs::remove(Path("up.log"));
    for (int run = 0; run < 2; ++run) EXPECT_EQ(Run({"session=" + session, "logfile=" + Path("up.log")}).exitCode, 0);
    EXPECT_THAT(Rows("up.db", "select count(*) from orders"), ElementsAre(c.rowsAfterTwoRuns));
    EXPECT_EQ(Read("up.log").find(warning) != std::string::npos, c.warned) << Read("up.log");
  }
}

// What the XML reader meets reaches the run's log, and a file cut off in the middle never
// passes for a clean import: its rows are kept and the item ends partly.
TEST_F(SessionRunTest, ReaderProblemsReachTheLogAndACutFileEndsPartly) {
  const std::string database = CreateOrdersDatabase("orders.db");
  const auto run = [&](const std::string& xml) {
    Sql("orders.db", "delete from orders");
    const std::string session = WriteSession("feed.xif", Write("feed.xml", xml), TargetDB(database));
    fs::remove(Path("feed.log"));
    return Run({"session=" + session, "logfile=" + Path("feed.log")});
  };
  const std::string whole = Orders({1, 2, 3});

  CliResult result = run(whole.substr(0, whole.find("<order id=\"3\"") + 20));  // cut inside the third order
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(Rows("orders.db", "select ID from orders order by ID"), ElementsAre("1", "2", "3"));
  std::string log = Read("feed.log");
  EXPECT_NE(log.find("is incomplete: stream terminated prematurely"), std::string::npos) << log;
  EXPECT_EQ(log.find("Success"), std::string::npos) << log;

  result = run(ReplaceText(whole, "C2", std::string("C\0" "2", 3)));
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_THAT(Rows("orders.db", "select CUSTOMER from orders where ID = 2"), ElementsAre("C\uFFFD2"));
  EXPECT_NE(Read("feed.log").find("NUL character at pos"), std::string::npos) << Read("feed.log");

  std::string mismatched = "<?xml version=\"1.0\"?>\n<orders>";
  for (int i = 1; i <= 25; ++i) mismatched += "<order id=\"" + std::to_string(i) + "\"><customer>c</Customer></order>";
  result = run(mismatched + "</orders>");
  log = Read("feed.log");
  EXPECT_NE(log.find("begin and end tag mismatch"), std::string::npos) << log;
  EXPECT_NE(log.find("5 more problems"), std::string::npos) << log;
}

// A server that accepts the request and never answers fails the download once it has moved
// nothing for the configured time, with the address in the message; it does not hold the run.
TEST_F(SessionRunTest, DownloadThatStallsFailsWithItsAddress) {
  std::atomic<bool> release{false};
  test::LocalHttpServer server;
  server.Route("/stall.xml", [&](int) {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  });
  Write("home/data/Pentravisor/config.ini", "[Network]\r\nConnectTimeout=5\r\nLowSpeedTime=1\r\n");
  const std::string database = CreateOrdersDatabase("orders.db");
  const std::string session = WriteSession("stall.xif", Path("stall.xml"), TargetDB(database),
                                           "SourceStoreType=Url\r\nSourceUrl=" + server.Url("/stall.xml") + "\r\n");

  const CliResult run = Run({"session=" + session, "logfile=" + Path("stall.log")});
  release = true;

  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(Read("stall.log").find("Download exception: " + server.Url("/stall.xml") + ": "), std::string::npos)
      << Read("stall.log");
  EXPECT_FALSE(Exists("stall.xml"));
}

// Hostile values: a script written instead of the database, run by sqlite3, inserts exactly
// the rows and values the file held; the database itself, told to keep values their columns
// cannot hold, keeps a number column's text that is no number as it came.
TEST_F(SessionRunTest, HostileValuesStayValuesInScriptsAndTables) {
  const std::string xml = Write("hostile.xml",
                                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<orders>"
                                "<order id=\"1); DROP TABLE orders; --\"><customer>:p_AMOUNT_0 x</customer><amount>2</amount></order>"
                                "<order id=\"hello world -\"><customer>'); DROP TABLE orders; --</customer><amount>3.5</amount></order>"
                                "<order id=\"7\"><customer>O'Brien</customer><amount>-</amount></order>"
                                "</orders>\n");
  // SQLite orders numbers before texts.
  const std::vector<std::string> expected = {"7|O'Brien|NULL", "1); DROP TABLE orders; --|:p_AMOUNT_0 x|2.0",
                                             "hello world -|'); DROP TABLE orders; --|3.5"};
  const std::string database = CreateOrdersDatabase("orders.db");
  // Texts in the number column ID are kept as they came, not failed: they must stay values.
  const std::string keep = "KeepUnconvertibleValues=1\r\n";

  // Into the database.
  CliResult run =
      Run({"session=" + WriteSession("db.xif", xml, TargetDB(database), keep), "logfile=" + Path("db.log")});
  EXPECT_EQ(run.exitCode, 0) << Read("db.log");
  EXPECT_THAT(Rows("orders.db", "select ID, CUSTOMER, AMOUNT from orders order by ID"), ElementsAreArray(expected));

  // Into a script, run by sqlite3 on a fresh table.
  run = Run({"session=" + WriteSession("sql.xif", xml, TargetDB(database), keep + "SaveToSql=1\r\nSaveToSqlFile=" + Path("out.sql") + "\r\nSqlToSqlEncoding=ANSI\r\n"),
             "logfile=" + Path("sql.log")});
  EXPECT_EQ(run.exitCode, 0) << Read("sql.log");
  CreateOrdersDatabase("script.db");
  ASSERT_EQ(std::system(("sqlite3 " + Path("script.db") + " < " + Path("out.sql")).c_str()), 0) << Read("out.sql");
  EXPECT_THAT(Rows("script.db", "select ID, CUSTOMER, AMOUNT from orders order by ID"), ElementsAreArray(expected));
}

}  // namespace pentra::testing
