// The bad-row file: it never cuts or follows what lies under its name, an earlier run's
// file survives (as ".bak" once a new one is written), and when no bad-row file can be
// written anywhere the rejected rows' values are in the log and the run says so.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CliFixture.h"

namespace pentra::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class BadRowFileTest : public CliFixture {
protected:
  // Orders 1-4 into a table that already holds customers C2 and C3: rows 2 and 3 are rejected.
  CliResult RunWithRejectedRows() {
    std::filesystem::remove(Path("orders.db"));
    CreateOrdersDatabase("orders.db");
    Sql("orders.db", "create unique index one_customer on orders (CUSTOMER)");
    Sql("orders.db", "insert into orders values (0, 'C2', 0), (0, 'C3', 0)");
    return RunOrders(Orders({1, 2, 3, 4}));
  }
  CliResult RunOrders(const std::string& xml) {
    std::filesystem::remove(Path("run.log"));
    const std::string session = WriteSession("orders.xif", Write("orders.xml", xml), TargetDB(Path("orders.db")),
                                             "ErrorsToAllow=0\r\n");
    return Run({"session=" + session, "logfile=" + Path("run.log")});
  }
  static bool HoldsRows23(const std::string& text) {
    return text.find("\"2\",\"C2\",\"2.5\"") != std::string::npos && text.find("\"3\",\"C3\",\"3.5\"") != std::string::npos;
  }
};

TEST_F(BadRowFileTest, EarlierRunsFileIsKept) {
  ASSERT_EQ(RunWithRejectedRows().exitCode, 1);
  const std::string first = Read("orders_bad.txt");
  ASSERT_TRUE(HoldsRows23(first)) << first;

  // A clean run leaves it alone.
  CreateOrdersDatabase("clean.db");
  EXPECT_EQ(RunOrders(Orders({7})).exitCode, 0) << Read("run.log");
  EXPECT_EQ(Read("orders_bad.txt"), first);

  // A second run with bad rows writes its own file and keeps the first one's as ".bak".
  ASSERT_EQ(RunWithRejectedRows().exitCode, 1);
  EXPECT_EQ(Read("orders_bad.txt.bak"), first);
  EXPECT_TRUE(HoldsRows23(Read("orders_bad.txt"))) << Read("orders_bad.txt");
}

// A link under the bad-row file's name is not followed: the file it points to stays as it was.
TEST_F(BadRowFileTest, LinkUnderItsNameIsNeverFollowed) {
  const struct {
    std::string what;
    bool targetExists;
  } cases[] = {{"link to a file", true}, {"link to no file yet", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(Path("orders_bad.txt"));
    std::filesystem::remove(Path("orders_bad.txt.bak"));
    std::filesystem::remove(Path("precious.txt"));
    if (c.targetExists) Write("precious.txt", "precious\n");
    std::filesystem::create_symlink(Path("precious.txt"), Path("orders_bad.txt"));

    EXPECT_EQ(RunWithRejectedRows().exitCode, 1);

    EXPECT_EQ(Exists("precious.txt"), c.targetExists);
    if (c.targetExists) EXPECT_EQ(Read("precious.txt"), "precious\n");
    EXPECT_FALSE(std::filesystem::is_symlink(Path("orders_bad.txt")));
    EXPECT_TRUE(HoldsRows23(Read("orders_bad.txt")));
  }
}

// Neither beside the source (an earlier file whose ".bak" place is taken by a folder) nor in
// the documents folder (its place is a file) can a bad-row file be written: the rows'
// values go to the log, and the run says that they are there.
TEST_F(BadRowFileTest, RowsNoFileCanTakeAreInTheLog) {
  Write("orders_bad.txt", "an earlier run's rows\n");
  Write("orders_bad.txt.bak/keep", "a folder in the way");
  Write("home/documents", "a file where the documents folder would be");

  EXPECT_EQ(RunWithRejectedRows().exitCode, 1);

  EXPECT_EQ(Read("orders_bad.txt"), "an earlier run's rows\n");
  const std::vector<std::string> log = LogMessages("run.log");
  EXPECT_THAT(log, Contains(HasSubstr("Not saved in a bad-row file, at:  Row 3, Values: \"2\",\"C2\",\"2.5\"")));
  EXPECT_THAT(log, Contains(HasSubstr("Not saved in a bad-row file, at:  Row 4, Values: \"3\",\"C3\",\"3.5\"")));
  EXPECT_THAT(log, Contains(HasSubstr("Rejected rows could not be saved in a bad-row file (")));
  EXPECT_THAT(log, Not(Contains(HasSubstr("Please see the Bad File"))));
}

}  // namespace
}  // namespace pentra::testing
