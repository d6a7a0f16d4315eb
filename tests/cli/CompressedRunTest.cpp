// Compressed feeds through the program: a 1 To 1 run over a compressed file writes the
// table its plain twin writes; a file cut off keeps the rows before the cut and fails the
// run (exit 1, never "Success") with the file and the byte in the log; a folder run gives every row its file's
// path below the data folder as the "FileName" column.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>

#include "CliFixture.h"
#include "CompressedCopy.h"

namespace pentra::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class CompressedRunTest : public CliFixture {
protected:
  // Order n has id n, customer Cn and amount n.5, so the sums over a run can be computed directly.
  static std::string ManyOrders(int count) {
    std::vector<int> ids(static_cast<size_t>(count));
    std::iota(ids.begin(), ids.end(), 1);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<orders>\n";
    for (int id : ids)
      xml += "  <order id=\"" + std::to_string(id) + "\"><customer>C" + std::to_string(id) + "</customer><amount>" +
             std::to_string(id) + ".5</amount></order>\n";
    return xml + "</orders>\n";
  }

  // Imports the file into a fresh database of that name; the run's result.
  CliResult Import(const std::string& file, const std::string& database) {
    // Removing the database first makes every import start from an empty table. run.xif and
    // run.log are overwritten on each call.
    std::filesystem::remove(Path(database));
    CreateOrdersDatabase(database);
    return Run({"session=" + WriteSession("run.xif", file, TargetDB(Path(database))), "logfile=" + Path("run.log")});
  }
};

TEST_F(CompressedRunTest, EachFormImportsTheTableOfItsPlainTwin) {
  const std::string xml = ManyOrders(30000);
  ASSERT_EQ(Import(Write("orders.xml", xml), "plain.db").exitCode, 0);
  const std::vector<std::string> expected = Rows("plain.db", "select * from orders order by rowid");
  // With 30,000 orders, sum(ID) is 30000·30001/2 = 450,015,000. sum(AMOUNT) adds 30000 × 0.5,
  // giving 450,030,000.
  ASSERT_EQ(expected.size(), 30000u);
  for (const CompressionTool& tool : CompressionTools()) {
    SCOPED_TRACE(tool.name);
    const std::string file = Write("orders.xml" + tool.suffix, Compressed(*this, tool, xml));
    const CliResult run = Import(file, "packed.db");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Comparing with == reports a mismatch as false, rather than printing both 30,000-row vectors.
    EXPECT_TRUE(Rows("packed.db", "select * from orders order by rowid") == expected);
    EXPECT_THAT(Rows("packed.db", "select count(*), sum(ID), sum(AMOUNT) from orders"),
                ElementsAre("30000|450015000|450030000.0"));
  }
}

TEST_F(CompressedRunTest, GzipCutOffKeepsTheRowsBeforeAndEndsPartly) {
  const std::string packed = Compressed(*this, CompressionTools()[0], ManyOrders(30000));
  // Keeping packed.size()/2 bytes cuts the stream mid-way. The log must name that same count as
  // the byte where the file ends.
  const std::string cut = packed.substr(0, packed.size() / 2);
  const std::string file = Write("cut.xml.gz", cut);

  const CliResult run = Import(file, "cut.db");

  EXPECT_EQ(run.exitCode, 1);
  const int rows = std::stoi(Rows("cut.db", "select count(*) from orders").at(0));
  // More than 1,000 rows, but fewer than all of them, shows that rows decoded before the cut are
  // kept and that the cut stops the run.
  EXPECT_GT(rows, 1000);
  EXPECT_LT(rows, 30000);
  const std::string log = Read("run.log");
  EXPECT_THAT(log, HasSubstr("The XML file \"" + file + "\" is incomplete: its gzip data is cut off: the file ends "
                             "inside it, at byte " + std::to_string(cut.size())));
  // The summary count must equal the rows actually stored, with no rows lost after the failure.
  EXPECT_THAT(log, HasSubstr("Total Convert Records: " + std::to_string(rows)));
  EXPECT_THAT(log, Not(HasSubstr("Success")));
}

TEST_F(CompressedRunTest, FolderRunGivesEachRowItsFileBelowTheDataFolder) {
  Write("in/a.xml", Orders({1}));
  Write("in/day1/b.xml", Orders({2}));
  Write("in/day1/deep/c.xml", Orders({3}));
  // The files span three depths below in, and the last one is compressed. Its path keeps both
  // suffixes unless the extension is stripped.
  Write("in/day2/d.xml.gz", Compressed(*this, CompressionTools()[0], Orders({4})));
  const struct {
    std::string withoutExt;
    std::vector<std::string> rows;
  } cases[] = {
      {"0", {"1|a.xml", "2|day1/b.xml", "3|day1/deep/c.xml", "4|day2/d.xml.gz"}},
      {"1", {"1|a", "2|day1/b", "3|day1/deep/c", "4|day2/d"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("FileNameWithoutExt=" + c.withoutExt);
    std::filesystem::remove(Path("files.db"));
    // Column 4, named FileName in the session, is mapped to SOURCE. That is where each row's
    // relative path is checked.
    Sql("files.db", "create table orders (ID INTEGER, CUSTOMER TEXT, SOURCE TEXT)");
    const std::string session = Write(
        "folder.xin",
        "[Load]\r\nConvertType=XmlSetToTable\r\nSourceType=XmlSet\r\nDestType=Table\r\nDataFolder=" + Path("in") +
            "\r\nFilter=*.*\r\nRecursive=1\r\nFileNameAsColumn=1\r\nFileNameWithoutExt=" + c.withoutExt +
            "\r\nDataItem=<orders>|<order>\r\nSublevel=1\r\nColumns=1|2|4\r\nSelectedColumnNames=id|customer|FileName"
            "\r\nMapColumns=1\r\nDestTable=orders\r\nLoadType=0\r\nDestFields=ID*INTEGER**|CUSTOMER*TEXT**|SOURCE*TEXT**"
            "\r\n" + TargetDB(Path("files.db")));
    const CliResult run = Run({"session=" + session, "logfile=" + Path("run.log")});
    EXPECT_EQ(run.exitCode, 0) << Read("run.log");
    EXPECT_EQ(Rows("files.db", "select ID, SOURCE from orders order by ID"), c.rows);
  }
}

}  // namespace
}  // namespace pentra::testing
