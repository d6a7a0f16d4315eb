// The orders feed read with every setting of sublevel and record-on path.
#include <gtest/gtest.h>

#include "ReaderHelpers.h"

namespace pentra {
namespace {

using test::ReaderSetup;
using test::Rows;

const std::string kOrders = std::string(PENTRA_FIXTURES) + "/orders.xml";

// One reader setting and everything it must produce: the column names in order, the paths the
// reader offers as repeated, and every row in reading order.
struct OrdersCase {
  const char* name;
  ReaderSetup setup;
  std::vector<std::string> columns;
  std::vector<std::string> repeatedPaths;
  Rows rows;
};

TEST(XmlReaderOrders, ColumnsRowsAndRepeatedPathsPerSetting) {
  // Each setup gives the record path, the sublevel and the record-on path. With record-on
  // lines/line there are four rows, one per line, against two with the record alone.
  const std::vector<OrdersCase> cases = {
      {"sublevel 1: lines has children and gives no column",
       {"<orders>|<order>", 1, ""},
       {"id", "customer"},
       {""},
       {{"1", "Ann"}, {"2", "Bob"}}},
      {"sublevel 2: the walk enters lines and offers lines/line",
       {"<orders>|<order>", 2, ""},
       {"id", "customer"},
       {"", "lines/line"},
       {{"1", "Ann"}, {"2", "Bob"}}},
      {"sublevel 3: each row holds its last line",
       {"<orders>|<order>", 3, ""},
       {"id", "customer", "lines/line/sku", "lines/line/qty"},
       {"", "lines/line"},
       {{"1", "Ann", "B", "5"}, {"2", "Bob", "D", "4"}}},
      {"record-on lines/line: one row per line",
       {"<orders>|<order>", 2, "lines/line"},
       {"id", "customer", "lines/line/sku", "lines/line/qty"},
       {"", "lines/line"},
       {{"1", "Ann", "A", "2"}, {"1", "Ann", "B", "5"}, {"2", "Bob", "C", "1"},
        {"2", "Bob", "D", "4"}}},
      {"record-on written with dots",
       {"<orders>|<order>", 1, "lines.line"},
       {"id", "customer", "lines.line/sku", "lines.line/qty"},
       {""},
       {{"1", "Ann", "A", "2"}, {"1", "Ann", "B", "5"}, {"2", "Bob", "C", "1"},
        {"2", "Bob", "D", "4"}}},
      {"record segment without brackets",
       {"<orders>|order", 1, ""},
       {"id", "customer"},
       {""},
       {{"1", "Ann"}, {"2", "Bob"}}},
  };
  // SCOPED_TRACE adds the case name to every failure inside the loop, so the setting that broke is
  // named.
  for (const OrdersCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto reader = test::OpenReader(kOrders, c.setup);
    EXPECT_EQ(test::ColumnNames(*reader), c.columns);
    EXPECT_EQ(reader->RepeatedPaths(), c.repeatedPaths);
    // The count is compared with the rows actually read. It must therefore include the rows that
    // sub-records add, not only the orders.
    EXPECT_EQ(reader->GetRecordCount(), static_cast<int>(c.rows.size()));
    EXPECT_EQ(test::ReadRows(*reader), c.rows);
    EXPECT_FALSE(reader->HasNext()) << "after the last row";
  }
}

// GotoIndex takes a zero-based row index. Index 3 is the fourth row, Bob's line C, and index 1 is
// the second row, which the position text shows as " Row 2".
TEST(XmlReaderOrders, OpenLeavesTheFirstRowCurrentAndNextMovesOn) {
  auto reader = test::OpenReader(kOrders, {"<orders>|<order>", 2, "lines/line"});
  // After Open the first row is current while the row counter is still 0 (the preview
  // reads it so); Next then moves to the second row.
  EXPECT_EQ(reader->GetRecNo(), 0);
  EXPECT_EQ(reader->GetValue(2), "A");
  reader->Next();
  EXPECT_EQ(reader->GetRecNo(), 1);
  EXPECT_EQ(reader->GetValue(2), "B");

  reader->GotoIndex(3);
  EXPECT_EQ(reader->GetRecNo(), 3);
  EXPECT_EQ(reader->GetValue(1), "Bob");
  EXPECT_EQ(reader->GetValue(2), "C");

  reader->GotoIndex(1);
  EXPECT_EQ(reader->GetRecNo(), 1);
  EXPECT_EQ(reader->GetPositionText(), " Row 2");
  EXPECT_EQ(reader->GetValue(0), "1");
}

// Open after a jump and a new sublevel must rebuild the columns and start again at the first row.
TEST(XmlReaderOrders, ReopenStartsFromTheFirstRowWithNewSettings) {
  auto reader = test::OpenReader(kOrders, {"<orders>|<order>", 3, ""});
  reader->GotoIndex(2);
  reader->SetSublevel(1);
  reader->Open();
  EXPECT_EQ(test::ColumnNames(*reader), (std::vector<std::string>{"id", "customer"}));
  EXPECT_EQ(test::ReadRows(*reader), (Rows{{"1", "Ann"}, {"2", "Bob"}}));
}

TEST(XmlReaderOrders, DescriptionAndBadRowFile) {
  auto reader = test::OpenReader(kOrders, {"<orders>|<order>", 1, ""});
  EXPECT_EQ(reader->GetDescription(), "From File: " + kOrders);
  // The bad-row file sits beside the source, with "_bad.txt" in place of the ".xml" extension.
  EXPECT_EQ(reader->GetBadFileName(), std::string(PENTRA_FIXTURES) + "/orders_bad.txt");
  EXPECT_TRUE(reader->HasFieldNames());
  EXPECT_FALSE(reader->IsForwardOnly());
  EXPECT_EQ(reader->RecordSegment(), "<order>");
  EXPECT_EQ(reader->LineCount(), 17);
}

}  // namespace
}  // namespace pentra
