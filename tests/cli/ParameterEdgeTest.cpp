// Parameters and session keys at their edges: a path with a trailing blank, a negative
// skip count, a log file that is no file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "CliFixture.h"

namespace pentra::testing {
namespace {

using ::testing::ElementsAre;

class ParameterEdgeTest : public CliFixture {};

// Both "run.log " and "run.log" exist: the one named, blank and all, gets the lines.
TEST_F(ParameterEdgeTest, PathIsTakenAsGivenWhenThatFileExists) {
  const std::string session = WriteSession("orders.xif", Write("orders.xml", Orders({1})), TargetDB(CreateOrdersDatabase("orders.db")));
  Write("run.log ", "");
  Write("run.log", "");

  EXPECT_EQ(Run({"session=" + session, "logfile=" + Path("run.log ")}).exitCode, 0);
  EXPECT_NE(Read("run.log ").find("Total Convert Records: 1"), std::string::npos);
  EXPECT_EQ(Read("run.log"), "");

  // Without a file of that name the blanks are trimmed as before.
  EXPECT_EQ(Run({"session=" + session + "  ", "logfile=" + Path("new.log") + "  "}).exitCode, 0);
  EXPECT_NE(Read("new.log").find("Total Convert Records: 1"), std::string::npos);
}

TEST_F(ParameterEdgeTest, NegativeSkipCountIsRefused) {
  CreateOrdersDatabase("orders.db");
  const std::string session = WriteSession("skip.xif", Write("orders.xml", Orders({1, 2})), TargetDB(Path("orders.db")),
                                           "LoadRowsType=Part\r\nLoadRows=5\r\nSkipRows=-3\r\n");

  const CliResult run = Run({"session=" + session, "logfile=" + Path("run.log")});

  EXPECT_EQ(run.exitCode, 2);
  EXPECT_THAT(Rows("orders.db", "select count(*) from orders"), ElementsAre("0"));
  EXPECT_NE(Read("run.log").find("The number of rows to skip cannot be negative: SkipRows=-3"), std::string::npos)
      << Read("run.log");
}

// A FIFO without a reader would hold the run for ever, a device would swallow the log.
TEST_F(ParameterEdgeTest, LogFileThatIsNoFileIsRefused) {
  CreateOrdersDatabase("orders.db");
  const std::string session = WriteSession("orders.xif", Write("orders.xml", Orders({1})), TargetDB(Path("orders.db")));
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  for (const std::string& log : {Path("fifo"), std::string("/dev/zero"), Path()}) {
    SCOPED_TRACE(log);
    const CliResult run = Run({"session=" + session, "logfile=" + log});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("The log file is neither a regular file nor a terminal: " + log), std::string::npos)
        << run.err;
    EXPECT_THAT(Rows("orders.db", "select count(*) from orders"), ElementsAre("0"));
  }
}

}  // namespace
}  // namespace pentra::testing
