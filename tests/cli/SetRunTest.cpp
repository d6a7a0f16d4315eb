// Runs of several sessions or sources: a workspace listing session files, and an N To 1
// session over a folder whose imported files are moved away.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "CliFixture.h"

namespace pentra::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using ::testing::Not;

// Each test runs the program through CliFixture's Run and then checks the table, the files and the
// log that the run leaves.
class SetRunTest : public CliFixture {};

TEST_F(SetRunTest, WorkspaceRunsEverySessionItCanFind) {
  const std::string database = CreateOrdersDatabase("orders.db");
  // Two sessions exist, each importing one order, and a third path is never written.
  const std::string first = WriteSession("first.xif", Write("a.xml", Orders({1})), "");
  const std::string third = WriteSession("third.xif", Write("c.xml", Orders({3})), "");
  const std::string missing = Path("second.xif");
  // CR LF endings; the empty line is taken as a session path too.
  const std::string workspace = Write("all.txt", first + "\r\n" + missing + "\r\n\r\n" + third + "\r\n");

  // The session= argument is passed as well; the log check below shows that it is not run when a
  // workspace is given.
  const CliResult run = Run({"workspace=" + workspace, "session=" + Path("ignored.xif"),
                             "sqlite_database=" + database, "logfile=" + Path("run.log")});

  // Exit code 1 means some listed sessions failed while others ran; compare 2 when none can be
  // found.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(Rows("orders.db", "select ID from orders order by ID"), ElementsAre("1", "3"));
  const std::vector<std::string> log = LogMessages("run.log");
  // The empty line between the CR LF pairs produces an error whose path is empty, hence the two
  // spaces before "not exists.".
  EXPECT_THAT(log, IsSupersetOf({"[info]\t" + workspace, "[info]\t" + first,
                                 "[error]\tsession file: " + missing + " not exists.",
                                 std::string("[error]\tsession file:  not exists."), "[info]\t" + third}));
  EXPECT_THAT(log, Not(Contains("[info]\t" + Path("ignored.xif"))));
}

TEST_F(SetRunTest, WorkspaceWhoseSessionsAreAllMissingRunsNothing) {
  const std::string workspace = Write("all.txt", Path("gone.xif") + "\n");
  const CliResult run = Run({"workspace=" + workspace, "sqlite_database=" + CreateOrdersDatabase("orders.db")});
  // The code is 2, not 1, because no session in the workspace ran.
  EXPECT_EQ(run.exitCode, 2);
}

TEST_F(SetRunTest, FolderSessionMovesTheFilesThatWereImported) {
  const std::string database = CreateOrdersDatabase("orders.db");
  Write("in/a.xml", Orders({1, 2}));
  // This file is not XML, so it is the one expected to fail and therefore to stay in in/.
  Write("in/b.xml", "no markup at all");
  Write("in/c.xml", Orders({4}));
  std::filesystem::create_directories(Path("done"));
  const std::string session = Write("folder.xin",
                                    "[Load]\r\nConvertType=XmlSetToTable\r\nSourceType=XmlSet\r\nDestType=Table\r\n"
                                    "DataFolder=" + Path("in") + "\r\nFilter=*.xml\r\nMoveFiles=1\r\n"
                                    "MoveToFolder=" + Path("done") + "\r\n" + OrderKeys() + TargetDB(database));

  const CliResult run = Run({"session=" + session, "logfile=" + Path("run.log")});

  // The code is 1 because b.xml failed while a.xml and c.xml were imported.
  EXPECT_EQ(run.exitCode, 1);
  // a.xml gives 1 and 2, c.xml gives 4: the three records that the summary counts.
  EXPECT_THAT(Rows("orders.db", "select ID from orders order by ID"), ElementsAre("1", "2", "4"));
  EXPECT_TRUE(Exists("done/a.xml"));
  EXPECT_TRUE(Exists("in/b.xml"));
  EXPECT_TRUE(Exists("done/c.xml"));
  // Only imported files move; the failed file is neither moved nor copied.
  EXPECT_FALSE(Exists("in/a.xml") || Exists("in/c.xml") || Exists("done/b.xml"));
  const std::vector<std::string> log = LogMessages("run.log");
  const auto summary = std::find(log.begin(), log.end(), "Total Convert Records: 3");
  ASSERT_NE(summary, log.end());
  // The summary closes the log with three files tried, two whole and one failed, listed by index;
  // counting a, b, c from zero, index 1 is b.xml.
  EXPECT_THAT(std::vector<std::string>(summary, log.end()),
              ElementsAre("Total Convert Records: 3", "End Convert", "Total 3 files", "Converted 3 files",
                          "Succeeded 2 files", "Failed (partly) 1 files", "Failed (partly) files:", "Item on index: 1"));
  EXPECT_THAT(log, IsSupersetOf(std::vector<std::string>{"Convert Failed", "ConvertSessionExecutor.Convert ConvertSession.ConfigOne(1) Exception",
                                 "File \"" + Path("in/b.xml") + "\" maybe not a valid XML file."}));
}

}  // namespace
}  // namespace pentra::testing
