// Runs where something goes wrong, through the program as a user starts it: the disk fills
// under the database or under the SQL file, another program holds the database's write
// lock, records lack their record-on element, the row window is empty, the process is
// killed. In each the table holds exactly the rows the log reports, and no good row lands
// in the bad-row file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "CliFixture.h"
#include "WaitUntil.h"

namespace pentra::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::MatchesRegex;
using ::testing::Not;

class NoRowLostTest : public CliFixture {
protected:
  // Orders 1 to count.
  static std::string NumberedOrders(int count) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<orders>\n";
    for (int id = 1; id <= count; ++id) {
      const std::string n = std::to_string(id);
      xml += "  <order id=\"" + n + "\"><customer>C" + n + "</customer><amount>" + n + ".5</amount></order>\n";
    }
    return xml + "</orders>\n";
  }

  int OrderCount(const std::string& database) const {
    return std::stoi(Rows(database, "select count(*) from orders").at(0));
  }

  // The log lines that name the database file and say what it kept.
  static std::vector<std::string> FailureLines(const std::vector<std::string>& log, const std::string& file) {
    std::vector<std::string> lines;
    for (const std::string& line : log)
      if (line.find(file + ";") != std::string::npos) lines.push_back(line);
    return lines;
  }
};

std::string Escaped(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    if (std::string_view(".^$|()[]{}*+?\\-").find(c) != std::string_view::npos) escaped += '\\';
    escaped += c;
  }
  return escaped;
}

TEST_F(NoRowLostTest, FullDiskEndsTheRunAndItsReportIsWhatTheTableHolds) {
  const std::string database = CreateOrdersDatabase("orders.db");
  const std::string session = WriteSession("orders.xif", Write("orders.xml", NumberedOrders(20000)), TargetDB(database));

  const CliResult run = RunWithFileSizeLimit({"session=" + session, "logfile=" + Path("run.log")}, 256 * 1024 + 100);

  EXPECT_EQ(run.exitCode, 1);
  const int rows = OrderCount("orders.db");
  EXPECT_GT(rows, 0);
  EXPECT_EQ(rows % 1000, 0) << "whole batches only";
  EXPECT_THAT(Rows("orders.db", "select min(ID), max(ID) from orders"), ElementsAre("1|" + std::to_string(rows)));
  const std::vector<std::string> log = LogMessages("run.log");
  const std::vector<std::string> failure = FailureLines(log, database);
  ASSERT_EQ(failure.size(), 1u) << ::testing::PrintToString(log);
  EXPECT_THAT(failure[0], MatchesRegex("(database or disk is full|disk I/O error) (writing row [0-9]+ of|committing "
                                       "rows [0-9]+-[0-9]+ to) " + Escaped(database) + "; " + std::to_string(rows) +
                                       " rows committed, rows [0-9]+-[0-9]+ rolled back"));
  EXPECT_THAT(log, IsSupersetOf(std::vector<std::string>{"Convert Failed", "Total Convert Records: " + std::to_string(rows)}));
  EXPECT_THAT(log, Not(Contains(HasSubstr("Write Data Error"))));
  EXPECT_FALSE(Exists("orders_bad.txt"));
}

TEST_F(NoRowLostTest, SqlFileOnAFullDiskHoldsTheRowsReportedAndNoPartOfAnother) {
  const std::string session =
      WriteSession("orders.xif", Write("orders.xml", NumberedOrders(5000)), "",
                   "SaveToSql=1\r\nSaveToSqlFile=" + Path("out.sql") + "\r\nSqlToSqlEncoding=UTF-8\r\n");

  const CliResult run = RunWithFileSizeLimit({"session=" + session, "logfile=" + Path("run.log"),
                                              "sqlite_database=" + CreateOrdersDatabase("orders.db")},
                                             200 * 1024);

  EXPECT_EQ(run.exitCode, 1);
  const std::string sql = Read("out.sql");
  int statements = 0;
  for (size_t at = sql.find("insert into"); at != std::string::npos; at = sql.find("insert into", at + 1)) ++statements;
  EXPECT_GT(statements, 0);
  EXPECT_EQ(sql.substr(sql.size() - 3), ";\r\n");
  const std::vector<std::string> log = LogMessages("run.log");
  const std::vector<std::string> failure = FailureLines(log, Path("out.sql"));
  ASSERT_EQ(failure.size(), 1u) << ::testing::PrintToString(log);
  EXPECT_THAT(failure[0], MatchesRegex("File too large writing row [0-9]+ of " + Escaped(Path("out.sql")) + "; " +
                                       std::to_string(statements) + " rows written, rows [0-9]+-[0-9]+ not written"));
  EXPECT_THAT(log, Contains("Total Convert Records: " + std::to_string(statements)));
  EXPECT_EQ(OrderCount("orders.db"), 0);
}

TEST_F(NoRowLostTest, LockedDatabaseEndsTheRunAtItsFirstWrite) {
  const std::string database = CreateOrdersDatabase("orders.db");
  const std::string session = WriteSession("orders.xif", Write("orders.xml", Orders({1, 2, 3, 4, 5})), TargetDB(database));
  sqlite3* holder = nullptr;
  sqlite3_open(database.c_str(), &holder);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  const CliResult run = Run({"session=" + session, "logfile=" + Path("run.log")});

  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(OrderCount("orders.db"), 0);
  const std::vector<std::string> log = LogMessages("run.log");
  // One wait, one message: not one per row, and no row error.
  EXPECT_THAT(FailureLines(log, database),
              ElementsAre("database is locked starting to write " + database + "; nothing written"));
  EXPECT_THAT(log, Contains("Total Convert Records: 0"));
  EXPECT_THAT(log, Not(Contains(HasSubstr("Write Data Error"))));
  EXPECT_FALSE(Exists("orders_bad.txt"));
}

// Records without the element their record-on path names have no sub-records: each is one
// row of its own values, as a record with an empty variant list is, and every row is written.
TEST_F(NoRowLostTest, RecordsWithoutSubRecordsAreRowsOfTheirOwn) {
  Sql("products.db", "create table products (SKU TEXT, NAME TEXT, SIZE TEXT)");
  const std::string xml = Write("variants.xml", ReadAll(PENTRA_FIXTURES "/variants.xml"));
  const std::string session =
      Write("variants.xif", "[Load]\r\nConvertType=XmlToTable\r\nSourceType=Xml\r\nDestType=Table\r\n"
                            "SourceFile=" + xml + "\r\nDataItem=<catalog>|<product>\r\nSublevel=2\r\n"
                            "RecordOn=variantList/variant\r\nColumns=1|2|3\r\n"
                            "SelectedColumnNames=sku|name|variantList/variant/size\r\nMapColumns=1\r\n"
                            "DestTable=products\r\nLoadType=0\r\nDestFields=SKU*TEXT**|NAME*TEXT**|SIZE*TEXT**\r\n"
                            "ErrorsToAllow=0\r\n" + TargetDB(Path("products.db")));

  const CliResult run = Run({"session=" + session, "logfile=" + Path("run.log")});

  EXPECT_EQ(run.exitCode, 0);
  EXPECT_THAT(Rows("products.db", "select SKU, NAME, quote(SIZE) from products order by rowid"),
              ElementsAre("P1|Shirt|'S'", "P1|Shirt|'M'", "P2|Cap|''", "P3|Hat|'L'", "P4|Sock|''",
                          "P5|Scarf|'XS'", "P5|Scarf|'XL'"));
  EXPECT_THAT(LogMessages("run.log"), Contains("Total Convert Records: 7"));
  EXPECT_FALSE(Exists("variants_bad.txt"));
}

TEST_F(NoRowLostTest, EmptyRowWindowWritesNothingAndSaysWhy) {
  const std::string database = CreateOrdersDatabase("orders.db");
  const std::string session = WriteSession("orders.xif", Write("orders.xml", Orders({1, 2, 3, 4})), TargetDB(database),
                                           "LoadRowsType=Part\r\nLoadRows=0\r\nSkipRows=3\r\n");

  const CliResult run = Run({"session=" + session, "logfile=" + Path("run.log")});

  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(OrderCount("orders.db"), 0);
  EXPECT_THAT(LogMessages("run.log"),
              IsSupersetOf(std::vector<std::string>{"[info]\tLoadRows is 0: the row window holds no row, so none is imported.",
                                                    "Total Convert Records: 0"}));
}

// A process killed in the middle of an import leaves a sound database holding whole
// batches: the rows up to some commit, and nothing after it.
TEST_F(NoRowLostTest, KilledRunLeavesWholeBatches) {
  const std::string database = CreateOrdersDatabase("orders.db");
  const std::string session = WriteSession("orders.xif", Write("orders.xml", NumberedOrders(300000)), TargetDB(database));

  const uintmax_t emptySize = std::filesystem::file_size(database);
  const pid_t program = StartCli({"session=" + session}, Path(), Path("home"));
  // Kill it once it has written a few batches into the file and is inside the next. The
  // file's size is watched, not its rows: a reader would wait for the writer's locks and,
  // backing off, could sleep through the whole import.
  int status = 0;
  std::error_code error;
  EXPECT_TRUE(WaitUntil([&] {
    return std::filesystem::file_size(database, error) >= emptySize + 256 * 1024 ||
           ::waitpid(program, &status, WNOHANG) != 0;
  }, std::chrono::minutes(5)));
  ASSERT_EQ(::kill(program, SIGKILL), 0) << "the import ended before it could be killed";
  ::waitpid(program, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  // The next program to open the file rolls back the batch the kill cut short.
  Sql("orders.db", "select count(*) from orders");
  EXPECT_THAT(Rows("orders.db", "PRAGMA integrity_check"), ElementsAre("ok"));
  const int rows = OrderCount("orders.db");
  EXPECT_GE(rows, 1000);
  EXPECT_LT(rows, 300000);
  EXPECT_EQ(rows % 1000, 0);
  EXPECT_THAT(Rows("orders.db", "select min(ID), max(ID) from orders"), ElementsAre("1|" + std::to_string(rows)));
}

}  // namespace
}  // namespace pentra::testing
