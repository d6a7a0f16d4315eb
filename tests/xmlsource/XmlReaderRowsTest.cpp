// Rows of records with sub-records, the file-name column and the reader's file errors.
#include <gtest/gtest.h>

#include "ReaderHelpers.h"
#include "ReaderTrace.h"
#include "app/Error.h"

namespace pentra {
namespace {

using test::Rows;
using Names = std::vector<std::string>;

// Each case wraps its records in <r> and reads <o> records at sublevel 1 with record-on l. A row
// is the record's n attribute followed by one l/v.
TEST(XmlReaderRows, EveryRecordYieldsOneRowPerSubRecordOrOneRowWithoutAny) {
  struct Case {
    const char* name;
    std::string records;
    Rows rows;
  };
  const std::vector<Case> cases = {
      {"2, 2 and 2 sub-records",
       "<o n=\"1\"><l><v>a</v></l><l><v>b</v></l></o><o n=\"2\"><l><v>c</v></l><l><v>d</v></l></o><o n=\"3\"><l><v>e</v></l><l><v>f</v></l></o>",
       {{"1", "a"}, {"1", "b"}, {"2", "c"}, {"2", "d"}, {"3", "e"}, {"3", "f"}}},
      {"later records hold more",
       "<o n=\"1\"><l><v>a</v></l></o><o n=\"2\"><l><v>b</v></l><l><v>c</v></l><l><v>d</v></l></o>",
       {{"1", "a"}, {"2", "b"}, {"2", "c"}, {"2", "d"}}},
      {"later records hold fewer",
       "<o n=\"1\"><l><v>a</v></l><l><v>b</v></l><l><v>c</v></l></o><o n=\"2\"><l><v>d</v></l></o><o n=\"3\"><l><v>e</v></l></o>",
       {{"1", "a"}, {"1", "b"}, {"1", "c"}, {"2", "d"}, {"3", "e"}}},
      {"a record without sub-records gives one row of its own values",
       "<o n=\"1\"><l><v>a</v></l></o><o n=\"2\"/><o n=\"3\"><l><v>b</v></l></o>",
       {{"1", "a"}, {"2", ""}, {"3", "b"}}},
  };
  testing::TempDir dir;
  // The counter gives each case a file name of its own.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto reader = test::OpenText(dir, "<r>" + c.records + "</r>", {"<r>|<o>", 1, "l"},
                                 "sub" + std::to_string(++n) + ".xml");
    // The columns stay n and l/v whether the first record holds fewer, more or the same number of
    // sub-records as the later ones.
    EXPECT_EQ(test::ColumnNames(*reader), (Names{"n", "l/v"}));
    EXPECT_EQ(reader->GetRecordCount(), static_cast<int>(c.rows.size()));
    EXPECT_EQ(test::ReadRows(*reader), c.rows);
    EXPECT_FALSE(reader->HasNext());
  }
}

// With no <o> at all, a container that holds only blanks or a comment gives 0 rows. A container
// with values counts as a single record.
TEST(XmlReaderRows, ContainerWithoutRecordsIsOneRowOnlyWhenItHoldsValues) {
  struct Case {
    const char* name;
    std::string xml;
    int count;
    Rows rows;
  };
  const std::vector<Case> cases = {
      {"an empty feed gives no row", "<r></r>", 0, {}},
      {"an empty feed with blanks and a comment gives no row", "<r>\n  <!-- none today -->\n</r>", 0, {}},
      {"a container with values stands in as the record", "<r><n>7</n></r>", 1, {{"7"}}},
  };
  testing::TempDir dir;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto reader = test::OpenText(dir, c.xml, {"<r>|<o>"}, "empty" + std::to_string(++n) + ".xml");
    EXPECT_EQ(reader->GetRecordCount(), c.count);
    EXPECT_EQ(test::ReadRows(*reader), c.rows);
  }
}

// At sublevel 3 the record's own walk ends on the last line, B. The sub-record's value takes
// precedence, so the rows are A then B, not B twice.
TEST(XmlReaderRows, SubRecordValueWinsOverTheRecordValueOfTheSamePath) {
  testing::TempDir dir;
  // At sublevel 3 the record's own walk also stores lines/line/sku (its last line).
  auto reader = test::OpenText(
      dir, "<r><o><lines><line><sku>A</sku></line><line><sku>B</sku></line></lines></o></r>",
      {"<r>|<o>", 3, "lines/line"});
  EXPECT_EQ(test::ColumnNames(*reader), (Names{"lines/line/sku"}));
  EXPECT_EQ(test::ReadRows(*reader), (Rows{{"A"}, {"B"}}));
}

// With record-on lines/line, the later records supply the sub-record column. Three records give
// three rows, with blanks where a record has no line.
TEST(XmlReaderRows, RecordsWithoutSubRecordsGiveOneRowOfTheirOwnValues) {
  testing::TempDir dir;
  struct Case {
    const char* name;
    std::string records;
    Names columns;
    Rows rows;
  };
  // The record-on path lines/line: a record without lines, or with empty lines, has no
  // line; the first record is one like any other, and the later records' lines give the
  // sub-record columns.
  const std::vector<Case> cases = {
      {"the first record has no lines",
       "<o n=\"1\"/><o n=\"2\"><lines><line><sku>a</sku></line></lines></o>", {"n", "lines/line/sku"},
       {{"1", ""}, {"2", "a"}}},
      {"a later record has no lines",
       "<o n=\"1\"><lines><line><sku>a</sku></line></lines></o><o n=\"2\"/>"
       "<o n=\"3\"><lines><line><sku>b</sku></line></lines></o>",
       {"n", "lines/line/sku"}, {{"1", "a"}, {"2", ""}, {"3", "b"}}},
      {"the first record's lines are empty (an empty element is a value element)",
       "<o n=\"1\"><lines/></o><o n=\"2\"><lines><line><sku>a</sku></line></lines></o>",
       {"n", "lines", "lines/line/sku"}, {{"1", "", ""}, {"2", "", "a"}}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto reader = test::OpenText(dir, "<r>" + c.records + "</r>", {"<r>|<o>", 1, "lines/line"},
                                 "without" + std::to_string(++n) + ".xml");
    EXPECT_EQ(test::ColumnNames(*reader), c.columns);
    EXPECT_EQ(reader->GetRecordCount(), static_cast<int>(c.rows.size()));
    EXPECT_EQ(test::ReadRows(*reader), c.rows);
  }
}

// The FileName column comes after the data columns and holds the file name without its folder.
TEST(XmlReaderRows, FileNameColumn) {
  testing::TempDir dir;
  const std::string path = dir.Write("a.xml", "<r><o><v>1</v></o><o><v>2</v></o></r>");
  TXmlReader reader;
  reader.SetRecordPath("<r>|<o>");
  reader.SetAddFileNameColumn(true);
  reader.SetFileName(path);
  reader.Open();
  EXPECT_EQ(reader.GetFieldCount(), 2);
  EXPECT_EQ(test::ColumnNames(reader), (Names{"v", "FileName"}));
  EXPECT_EQ(test::ReadRows(reader), (Rows{{"1", "a.xml"}, {"2", "a.xml"}}));

  // The setting takes effect on the next value read, without reopening: row 1 of a.xml then reads
  // "a" through both GetValue and FilteredValueView.
  reader.SetFileNameWithoutExtension(true);
  reader.GotoIndex(1);
  EXPECT_EQ(reader.GetValue(1), "a");
  EXPECT_EQ(reader.FilteredValueView(1), "a");
}

// A missing file and an empty file are refused by SetFileName itself. Plain text passes
// SetFileName and fails only when Open parses it. Each catch checks the message and rethrows so
// that EXPECT_THROW still sees the Error.
TEST(XmlReaderRows, FileErrors) {
  testing::TempDir dir;
  TXmlReader reader;
  const std::string missing = dir.Path("missing.xml");
  EXPECT_THROW(
      {
        try {
          reader.SetFileName(missing);
        } catch (const Error& e) {
          EXPECT_EQ(std::string(e.what()), "Can not find file: " + missing);
          throw;
        }
      },
      Error);
  const std::string empty = dir.Write("empty.xml", "");
  EXPECT_THROW(
      {
        try {
          reader.SetFileName(empty);
        } catch (const Error& e) {
          EXPECT_EQ(std::string(e.what()), "The file is empty: " + empty);
          throw;
        }
      },
      Error);
  const std::string text = dir.Write("text.xml", "just some text, no element");
  reader.SetFileName(text);
  EXPECT_THROW(
      {
        try {
          reader.Open();
        } catch (const Error& e) {
          EXPECT_EQ(std::string(e.what()), "File \"" + text + "\" maybe not a valid XML file.");
          throw;
        }
      },
      Error);
}

TEST(XmlReaderRows, BadRowFileNames) {
  struct Case {
    std::string source;
    std::string badFile;
  };
  const std::vector<Case> cases = {
      {"feed.xml", "feed_bad.txt"},  {"table.txt", "table_bad.csv"},
      {"sheet.xls", "sheet_bad.csv"}, {"sheet.xlsx", "sheet_bad.csv"},
      {"upper.TXT", "upper_bad.txt"}, {"plain", "plain_bad.txt"},
  };
  testing::TempDir dir;
  for (const Case& c : cases) {
    TXmlReader reader;
    reader.SetFileName(dir.Write(c.source, "<r/>"));
    EXPECT_EQ(reader.GetBadFileName(), dir.Path(c.badFile)) << c.source;
  }
}

}  // namespace
// Many attributes: every one is a column in file order, and a column a later record adds
// is found in the rows read after it, also for a path an earlier record had without a
// column.
TEST(XmlReaderRows, ManyAttributesAndColumnsAddedByLaterRecords) {
  // The first record carries 3000 attributes. The second carries a2999 and a new attribute, late,
  // so there are 3001 columns in total.
  test::TempDir dir;
  std::string first = "<e";
  for (int i = 0; i < 3000; ++i) first += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
  const auto reader = test::OpenText(dir, "<r>" + first + "/><e a2999=\"x\" late=\"y\"/></r>", {"<r>|<e>"});
  const std::vector<std::string> columns = test::ColumnNames(*reader);
  ASSERT_EQ(columns.size(), 3001u);
  EXPECT_EQ(columns[0], "a0");
  EXPECT_EQ(columns[2999], "a2999");
  EXPECT_EQ(columns[3000], "late");
  const Rows rows = test::ReadRows(*reader);
  ASSERT_EQ(rows.size(), 2u);
  // Values are matched by column, not by position in the record. Row 0 has no late, so column 3000
  // is blank, and row 1 has no a0, so column 0 is blank.
  EXPECT_EQ(rows[0][1234], "1234");
  EXPECT_EQ(rows[0][3000], "");
  EXPECT_EQ(rows[1][2999], "x");
  EXPECT_EQ(rows[1][3000], "y");
  EXPECT_EQ(rows[1][0], "");
}

}  // namespace pentra

namespace pentra {
namespace {

// What the parse met is told once per version of the file, however often the reader opens
// it (a run opens it for its columns, then for its rows); a file without a declaration is
// UTF-8 without a word; a file whose structure needed repairs is not read as written.
TEST(XmlReaderRows, ParseProblemsAreToldOnceAndRepairsMakeTheReadingPartial) {
  test::TempDir dir;
  const std::string plain = dir.Write("plain.xml", "<r><o><v>1</v></o></r>");
  const std::string repaired =
      dir.Write("repaired.xml", "<r><o><v>1</w></o>\n<o><v>2</v></o>\n<o><v>3</v></p></r>");
  // The whole-document and the streamed reading must report the same problems in the same words.
  for (const bool streamed : {false, true}) {
    SCOPED_TRACE(streamed ? "streamed" : "whole document");
    TXmlReader reader;
    reader.SetRecordPath("<r>|<o>");
    reader.SetStreamed(streamed);
    // The captured lines are collected for the duration of this loop pass only, so each mode
    // counts its own messages.
    test::LoggedLines log(TLog::CmdLine());
    reader.SetFileName(plain);
    reader.Open();
    EXPECT_EQ(reader.ReadFailure(), "");
    // A file without a declaration is read as UTF-8 and leaves nothing in the log and no read
    // failure.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();

    reader.SetFileName(repaired);
    // Opening twice, as a run does, returns the failure text each time but logs it only once.
    for (int open = 0; open < 2; ++open) {
      reader.Open();
      EXPECT_EQ(reader.ReadFailure(),
                "The XML file \"" + repaired +
                    "\" needed repairs of its structure, so rows may be missing or misplaced: begin and end tag "
                    "mismatch: \"v\" and \"w\" at line 1 (pos 10); begin and end tag mismatch: \"o\" and \"p\" at "
                    "line 3 (pos 46)");
      reader.Close();
    }
    // Two lines are expected, one for each mismatch, even though the file was opened twice.
    EXPECT_EQ(log.lines.size(), 2u) << "each repair told once";
  }
}

}  // namespace
}  // namespace pentra
