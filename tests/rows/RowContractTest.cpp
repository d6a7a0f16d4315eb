/*
 * Pins down the row readers' shared contract using an in-memory table reader. It covers the base
 * reader's texts and positioning, TPartRowDataReader as a window of rows over an inner reader,
 * TPartColumnDataReader picking and reordering columns, its adapter, and a writer's defaults.
 * Positions are 1-based: a window is given its first inner row as skip + 1 and numbers its own
 * rows from 1. Walk follows the import loop: Open, GotoIndex(1), then Next while rows remain.
 */
#include <gtest/gtest.h>

#include "TableDataReader.h"
#include "app/Error.h"
#include "rows/DataWriter.h"
#include "rows/PartColumnDataReader.h"
#include "rows/PartRowDataReader.h"

namespace pentra {
namespace {

using testing::TableDataReader;

// Walks a reader the way an import does and collects the first column with its row number.
std::vector<std::string> Walk(TDataReader& reader) {
  std::vector<std::string> seen;
  reader.Open();
  reader.GotoIndex(1);
  // The loop stops at the announced count or when the reader says no row is left, whichever comes
  // first.
  for (int n = 0; n < reader.GetRecordCount() && reader.HasNext(); ++n, reader.Next())
    seen.push_back(std::to_string(reader.GetRecNo()) + ":" + std::string(reader.FilteredValueView(0)));
  return seen;
}

TEST(RowContractTest, BaseReaderTexts) {
  TableDataReader reader = TableDataReader::Numbered(3);
  reader.Open();
  reader.GotoIndex(2);
  // The position text starts with a space and uses the 1-based row number.
  EXPECT_EQ(reader.GetPositionText(), " Row 2");
  EXPECT_EQ(reader.GetInfo(), "DataReader class TableDataReader\r\n Desc: From Memory");
  // In the numbered table, column 1 of row 2 is n followed by the row number.
  EXPECT_EQ(reader.FilteredValue(1), "n2");
  EXPECT_FALSE(reader.IsForwardOnly());
  EXPECT_TRUE(reader.ReOpen());
  reader.Restart();
  // Open, ReOpen and Restart each opened the inner table, giving three opens.
  EXPECT_EQ(reader.openCount, 3);
}

TEST(RowContractTest, ValueViewsStayValidPerColumnUntilTheRowMoves) {
  TableDataReader reader = TableDataReader::Numbered(2);
  reader.Open();
  reader.GotoIndex(1);
  // Both views are taken before either is compared, so taking the second view must not spoil the
  // first while the row stays put.
  const std::string_view id = reader.FilteredValueView(0);
  const std::string_view name = reader.FilteredValueView(1);
  EXPECT_EQ(id, "1");
  EXPECT_EQ(name, "n1");
}

struct WindowCase {
  int skip, limit, rows;
  std::vector<std::string> expected;
};

TEST(RowContractTest, RowWindow) {
  // Skipping 20 of 25 rows with limit 10 leaves inner rows 21 to 25, renumbered 1 to 5; a limit of
  // 0, an empty table, or skipping 7 of 5 rows gives none.
  const WindowCase cases[] = {
      {0, 10, 25, {"1:1", "2:2", "3:3", "4:4", "5:5", "6:6", "7:7", "8:8", "9:9", "10:10"}},
      {20, 10, 25, {"1:21", "2:22", "3:23", "4:24", "5:25"}},
      {2, 0, 5, {}},
      {0, 3, 0, {}},
      {7, 3, 5, {}},
  };
  for (const auto& c : cases) {
    TableDataReader inner = TableDataReader::Numbered(c.rows);
    // The window takes its first inner row 1-based, so a skip of s starts at row s + 1.
    TPartRowDataReader window(inner, c.skip + 1, c.limit);
    EXPECT_EQ(window.GetRecordCount(), static_cast<int>(c.expected.size())) << c.skip << "/" << c.limit;
    EXPECT_EQ(Walk(window), c.expected) << c.skip << "/" << c.limit;
  }
}

TEST(RowContractTest, RowWindowStopsAStepwiseWalkAtItsEnd) {
  TableDataReader inner = TableDataReader::Numbered(25);
  // Starting at inner row 21 with limit 3, HasNext must turn false after rows 21 to 23 even though
  // the inner reader still holds 24 and 25.
  TPartRowDataReader window(inner, 21, 3);
  window.Open();
  window.GotoIndex(1);
  int rows = 0;
  for (; window.HasNext(); window.Next()) ++rows;
  EXPECT_EQ(rows, 3);
}

// The row loop positions no reader that announces no row, so a window of none must have no
// row wherever its inner reader stands (after Open, on the inner reader's first row).
TEST(RowContractTest, EmptyWindowHasNoRowUnpositioned) {
  struct Case {
    int skip, limit;
  };
  // A limit of zero or a negative limit yields no rows here, not an unlimited window.
  for (const Case c : {Case{3, 0}, Case{0, 0}, Case{0, -1}}) {
    TableDataReader inner = TableDataReader::Numbered(4);
    TPartRowDataReader window(inner, c.skip + 1, c.limit);
    window.Open();
    EXPECT_EQ(window.GetRecordCount(), 0) << c.skip << "/" << c.limit;
    EXPECT_FALSE(window.HasNext()) << c.skip << "/" << c.limit;
  }
}

TEST(RowContractTest, FilterForwardsButIsNeverForwardOnly) {
  struct ForwardOnly : TableDataReader {
    using TableDataReader::TableDataReader;
    bool IsForwardOnly() const override { return true; }
  };
  ForwardOnly inner({"a"}, {{"x"}});
  TPartRowDataReader window(inner, 1, 5);
  EXPECT_FALSE(window.IsForwardOnly());
  EXPECT_EQ(window.GetInfo(),
            "FilterDataReader class TPartRowDataReader\r\n DataReader class ForwardOnly\r\n Desc: From Memory");
  // Bad file name, field names and info come from the inner reader, with the window's own line put
  // in front of the info.
  EXPECT_EQ(window.GetBadFileName(), "memory_bad.txt");
  EXPECT_TRUE(window.HasFieldNames());
  window.Restart();
  // The window was never opened, and Restart opened the inner reader exactly once.
  EXPECT_EQ(inner.openCount, 1);
}

TEST(RowContractTest, ColumnSubsetReordersAndBlanks) {
  TableDataReader inner({"a", "b", "c"}, {{"1", "2", "3"}});
  // Each index picks an inner column for that position, and -1 gives a blank column with an empty
  // name and value: here position 0 shows c, 1 is blank, and 2 shows a.
  TPartColumnDataReader columns(inner, {2, -1, 0});
  columns.Open();
  columns.GotoIndex(1);
  EXPECT_EQ(columns.GetFieldCount(), 3);
  EXPECT_EQ(columns.GetFieldName(0), "c");
  EXPECT_EQ(columns.GetFieldName(1), "");
  EXPECT_EQ(columns.GetValue(0), "3");
  EXPECT_EQ(columns.FilteredValue(1), "");
  EXPECT_EQ(columns.FilteredValueView(1), "");
  EXPECT_EQ(columns.FilteredValueView(2), "1");
  // Index 3 is past the three positions and throws an Error.
  EXPECT_THROW(columns.GetValue(3), Error);
}

TEST(RowContractTest, AdapterReplacesItsReader) {
  TableDataReader inner({"a", "b"}, {{"1", "2"}});
  TPartColumnDataReaderAdapter adapter;
  // Each GetReader call builds a reader for the given columns and replaces the one returned
  // before, so only the latest reference is used.
  EXPECT_EQ(adapter.GetReader(inner, {1}).GetFieldName(0), "b");
  TPartColumnDataReader& second = adapter.GetReader(inner, {0, 1});
  EXPECT_EQ(second.GetFieldCount(), 2);
  EXPECT_EQ(second.GetFieldName(0), "a");
}

TEST(RowContractTest, WriterDefaults) {
  struct Writer : TDataWriter {
    std::vector<std::string> GetFieldNames() const override { return {"x"}; }
    std::string GetDescription() const override { return "To Table: t"; }
  };
  const Writer writer;
  EXPECT_EQ(writer.GetInfo(), "DataWriter class Writer\r\n Desc: To Table: t");
  // Without overrides, a writer asks to be set up from the source table structure, reads no
  // sample, is not in batch mode and counts no batch errors.
  EXPECT_TRUE(writer.NeedInitBySourceTableStruct());
  EXPECT_FALSE(writer.NeedReadSourceSample());
  EXPECT_FALSE(writer.IsBatchMode());
  EXPECT_EQ(writer.GetBatchErrorCount(), 0);
}

}  // namespace
}  // namespace pentra
