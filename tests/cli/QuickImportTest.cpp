// The quick import through the program: source= and sqlite_database= alone import a file,
// a folder or standard input, print what was decided, and a saved session runs the same.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CliFixture.h"

namespace pentra::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class QuickImportTest : public CliFixture {
protected:
  // Passes inputFile as the run's input option; the test that uses it also gives source=- so that
  // the import reads its XML from there.
  CliResult RunWithInput(const std::vector<std::string>& arguments, const std::string& inputFile) const {
    return RunCli(arguments, Path(), Path("home"), {.input = inputFile});
  }
};

// The bundled example holds 36 orders under one parent, so the quick import picks <orders>|<order>
// as the record path and names the created table after the repeating element.
TEST_F(QuickImportTest, TheBundledExampleInOneLine) {
  const CliResult run = Run({"source=" + std::string(PENTRA_SOURCE_DIR) + "/examples/orders.xml", "sqlite_database=new.db"});

  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("Record path: <orders>|<order> (repeats 36 times under one parent)\n"));
  EXPECT_THAT(run.out, HasSubstr("Table: order (created)\n"));
  EXPECT_THAT(run.out, HasSubstr("  date -> date datetime format yyyy-mm-dd hh24:mi:ss\n"));
  EXPECT_THAT(run.out, HasSubstr("  amount -> amount double\n"));
  EXPECT_THAT(run.out, HasSubstr("Total Convert Records: 36\n"));
  // The decisions come before the run's lines.
  EXPECT_LT(run.out.find("Table: order"), run.out.find("Start Convert"));
  // The table name is bracketed because order is an SQL keyword; max(date) shows the stored dates
  // keep the yyyy-mm-dd hh24:mi:ss form the import chose.
  EXPECT_THAT(Rows("new.db", "select count(*), min(id), max(date) from [order]"),
              ElementsAre("36|1001|2024-12-22 13:05:00"));
}

TEST_F(QuickImportTest, ADryRunPrintsTheDecisionsAndFirstRowsAndWritesNothing) {
  Write("orders.xml", Orders({1, 2, 3}));
  // A dry run against a database that does not exist must not create the file, and the table is
  // reported as to be created rather than created.
  const CliResult missing = Run({"source=orders.xml", "sqlite_database=none.db", "dry_run=yes"});
  EXPECT_EQ(missing.exitCode, 0) << missing.err;
  EXPECT_FALSE(Exists("none.db"));
  EXPECT_THAT(missing.out, HasSubstr("Table: order (to be created)\n"));
  EXPECT_THAT(missing.out, HasSubstr("First rows:\n  id | customer | amount\n  1 | C1 | 1.5\n  2 | C2 | 2.5\n"));

  // The existing database holds only table other; after the dry run sqlite_master must still list
  // that one table, so no order table was made.
  Sql("kept.db", "create table other (a)");
  const CliResult existing = Run({"source=orders.xml", "sqlite_database=kept.db", "dry_run=yes"});
  EXPECT_EQ(existing.exitCode, 0) << existing.err;
  EXPECT_THAT(Rows("kept.db", "select name from sqlite_master"), ElementsAre("other"));
}

TEST_F(QuickImportTest, ASavedSessionRunsTheSameImport) {
  Write("orders.xml", Orders({1, 2, 3}));
  const CliResult quick = Run({"source=orders.xml", "sqlite_database=out.db", "table=orders", "save_session=orders.xif"});
  ASSERT_EQ(quick.exitCode, 0) << quick.err;
  const std::vector<std::string> first = Rows("out.db", "select * from orders order by id");

  // The session alone: it names the database and the table, which now exists.
  const CliResult again = Run({"session=orders.xif"});

  EXPECT_EQ(again.exitCode, 0) << again.err;
  // The session run appends a second copy of each row: its distinct rows match the first run's
  // three, while the count doubles to six.
  EXPECT_EQ(Rows("out.db", "select distinct * from orders order by id"), first);
  EXPECT_THAT(Rows("out.db", "select count(*) from orders"), ElementsAre("6"));
}

TEST_F(QuickImportTest, StandardInputAndAFolderAreSourcesToo) {
  const std::string input = Write("feed.xml", Orders({4, 5}));
  const CliResult piped = RunWithInput({"source=-", "sqlite_database=in.db", "table=orders"}, input);
  EXPECT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_THAT(Rows("in.db", "select id, customer, amount from orders order by id"), ElementsAre("4|C4|4.5", "5|C5|5.5"));

  // Both files in the folder feed one table named after their repeating element, so ids 1 from
  // a.xml and 2, 3 from b.xml end up together.
  std::filesystem::create_directories(Path("feeds"));
  Write("feeds/a.xml", Orders({1}));
  Write("feeds/b.xml", Orders({2, 3}));
  const CliResult folder = Run({"source=feeds", "sqlite_database=folder.db"});
  EXPECT_EQ(folder.exitCode, 0) << folder.err;
  EXPECT_THAT(Rows("folder.db", "select id from [order] order by id"), ElementsAre("1", "2", "3"));
}

TEST_F(QuickImportTest, AnExistingTableIsMappedByNameWithAWarningForTheRest) {
  Write("orders.xml", Orders({1, 2}));
  // The table's fields are upper case while the source's columns are lower case, so ID and AMOUNT
  // still receive id and amount; customer has no field and REGION no column, each named in a
  // warning, and REGION stays NULL.
  Sql("have.db", "create table orders (ID INTEGER, AMOUNT REAL, REGION TEXT)");

  const CliResult run = Run({"source=orders.xml", "sqlite_database=have.db", "table=orders"});

  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("Table: orders (exists)\n"));
  EXPECT_THAT(run.out, HasSubstr("Warning: Column customer has no field of its name in table orders: not imported.\n"));
  EXPECT_THAT(run.out, HasSubstr("Warning: Field REGION of table orders has no column of its name: left empty.\n"));
  EXPECT_THAT(Rows("have.db", "select ID, AMOUNT, REGION from orders order by ID"), ElementsAre("1|1.5|NULL", "2|2.5|NULL"));
}

// A quick import that cannot run says why, naming the file, writes nothing and ends with 2.
TEST_F(QuickImportTest, ImportsThatCannotRun) {
  Write("single.xml", "<orders><order id=\"1\"/></orders>");
  Write("broken.xml", "<orders><order id=\"1\"></orders>");
  Write("orders.xml", Orders({1, 2}));
  // Each case pairs the arguments with a piece of text its refusal on standard error must contain.
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"source=single.xml"}, Path("single.xml") + ": no element repeats under one parent"},
      {{"source=broken.xml"}, "broken.xml"},
      {{"source=gone.xml"}, "Source gone.xml does not exist"},
      {{"source=orders.xml", "record=<orders>|<nothing>"}, "nothing"},
      {{"source=orders.xml", "load_type=Merge"}, "load_type=Merge is none of Append, Replace, Update, Upsert"},
      {{"source=-", "save_session=s.xif"}, "save_session= needs a source"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    std::vector<std::string> arguments = c.arguments;
    // Every case gets the same database, so each refusal comes from the source or the other
    // arguments alone.
    arguments.push_back("sqlite_database=out.db");
    const CliResult run = Run(arguments);
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_THAT(run.err, HasSubstr(c.message));
    // Whatever a refused run touched, out.db must hold no table named order afterwards.
    EXPECT_THAT(Rows("out.db", "select name from sqlite_master"), Not(Contains("order")));
  }
}

}  // namespace
}  // namespace pentra::testing
