// How record paths, sublevels and record-on paths turn XML shapes into columns and rows.
#include <gtest/gtest.h>

#include "ReaderHelpers.h"
#include "app/DebugHelper.h"
#include "app/Error.h"

namespace pentra {
namespace {

using test::ReaderSetup;
using test::Rows;
using Names = std::vector<std::string>;

// One case of the shape table: a label used in failure traces, the XML text, the reader setup (a
// record path, optionally followed by a sublevel and a record-on path, as the braced initializers
// show), and the expected columns and rows.
struct ShapeCase {
  const char* name;
  std::string xml;
  ReaderSetup setup;
  Names columns;
  Rows rows;
};

// Table-driven check: each case is written to its own file, opened with its setup, and then both
// the column names and every row are compared with the expected ones.
TEST(XmlStructure, ShapesGiveTheirColumnsAndValues) {
  const std::vector<ShapeCase> cases = {
      {"records found whatever the root is named",
       "<catalog><item>a</item><item>b</item><item>c</item></catalog>",
       {"<r>|<item>"},
       {"item"},
       {{"a"}, {"b"}, {"c"}}},
      {"a record name found nowhere makes the root the only record",
       "<root a=\"1\"><item>x</item></root>",
       {"<r>|<nothing>"},
       {"a", "item"},
       {{"1", "x"}}},
      {"a path without | makes the root the only record",
       "<root><v>1</v><w>2</w></root>",
       {"root"},
       {"v", "w"},
       {{"1", "2"}}},
      {"the empty path behaves the same",
       "<root><v>1</v></root>",
       {""},
       {"v"},
       {{"1"}}},
      {"sublevel 1 takes attributes and childless children",
       "<r><book id=\"7\"><title>T</title><author><name>N</name></author></book></r>",
       {"<r>|<book>", 1},
       {"id", "title"},
       {{"7", "T"}}},
      {"sublevel 2 descends one level more",
       "<r><book id=\"7\"><title>T</title><author><name>N</name></author></book></r>",
       {"<r>|<book>", 2},
       {"id", "title", "author/name"},
       {{"7", "T", "N"}}},
      {"attributes of deeper elements are named below them",
       "<r><book><author id=\"9\"><name>N</name></author></book></r>",
       {"<r>|<book>", 2},
       {"author/id", "author/name"},
       {{"9", "N"}}},
      {"a value element's own attributes are not read",
       "<r><item><price currency=\"EUR\">10</price></item></r>",
       {"<r>|<item>"},
       {"price"},
       {{"10"}}},
      {"every child of a record is visited; a repeated child keeps its first value",
       "<r><rec><a>1</a><b>2</b><a>3</a></rec></r>",
       {"<r>|<rec>"},
       {"a", "b"},
       {{"1", "2"}}},
      {"the same one level down",
       "<r><rec><x><a>1</a><b>2</b><a>3</a></x></rec></r>",
       {"<r>|<rec>", 2},
       {"x/a", "x/b"},
       {{"1", "2"}}},
      {"columns stay in the order first met across records",
       "<r><rec x=\"1\"/><rec y=\"2\"/></r>",
       {"<r>|<rec>"},
       {"x", "y"},
       {{"1", ""}, {"", "2"}}},
      {"names differing in case make one column, first form wins",
       "<r><rec><Name>a</Name></rec><rec><NAME>b</NAME></rec></r>",
       {"<r>|<rec>"},
       {"Name"},
       {{"a"}, {"b"}}},
      {"record path segments match ignoring case",
       "<R><Orders><ORDER>1</ORDER></Orders></R>",
       {"<r>|<orders>|<order>"},
       {"ORDER"},
       {{"1"}}},
      {"prefixes are part of names; namespace declarations are attributes",
       "<r xmlns:x=\"urn:x\"><x:item xmlns:x=\"urn:x\" xmlns=\"urn:d\"><x:title>T</x:title>"
       "</x:item><item><title>U</title></item></r>",
       {"<r>|<x:item>"},
       {"xmlns:x", "xmlns", "x:title"},
       {{"urn:x", "urn:d", "T"}}},
      {"mixed content at sublevel 1 gives no column",
       "<r><rec><id>1</id><info>text<tag>t</tag></info></rec></r>",
       {"<r>|<rec>", 1},
       {"id"},
       {{"1"}}},
      {"mixed content at sublevel 2: only the inner element, never the text",
       "<r><rec><id>1</id><info>text<tag>t</tag></info></rec></r>",
       {"<r>|<rec>", 2},
       {"id", "info/tag"},
       {{"1", "t"}}},
      {"a record with an attribute and a text yields the attribute only",
       "<r><rec id=\"5\">text</rec></r>",
       {"<r>|<rec>"},
       {"id"},
       {{"5"}}},
      {"a record with only a text yields a column named like it",
       "<r><rec>one</rec><rec>two</rec></r>",
       {"<r>|<rec>"},
       {"rec"},
       {{"one"}, {"two"}}},
      {"an attribute and a child of the same name: one column, the child wins",
       "<r><rec id=\"attr\"><id>child</id></rec></r>",
       {"<r>|<rec>"},
       {"id"},
       {{"child"}}},
      {"records are elements: an attribute of the container named like them is none",
       "<r><box item=\"attr\"><item>elem</item></box></r>",
       {"<r>|<box>|<item>"},
       {"item"},
       {{"elem"}}},
      {"repeated tags one level down: the first is kept",
       "<r><rec><info><tag>a</tag><tag>b</tag></info></rec></r>",
       {"<r>|<rec>", 2},
       {"info/tag"},
       {{"a"}}},
      {"repeated tags at record level: the first is kept",
       "<r><rec><tag>a</tag><tag>b</tag></rec></r>",
       {"<r>|<rec>"},
       {"tag"},
       {{"a"}}},
      {"an empty value leaves the column empty in that row only",
       "<r><rec><a>1</a><b>x</b></rec><rec><a></a><b>y</b></rec></r>",
       {"<r>|<rec>"},
       {"a", "b"},
       {{"1", "x"}, {"", "y"}}},
      {"only the first 10 records are scanned for columns",
       "<r><rec a=\"1\"/><rec a=\"2\"/><rec a=\"3\"/><rec a=\"4\"/><rec a=\"5\"/><rec a=\"6\"/>"
       "<rec a=\"7\"/><rec a=\"8\"/><rec a=\"9\"/><rec a=\"10\"/><rec a=\"11\" late=\"x\"/></r>",
       {"<r>|<rec>"},
       {"a"},
       {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}, {"7"}, {"8"}, {"9"}, {"10"}, {"11"}}},
  };
  // One temporary directory holds every case; the counter gives each case its own file name, so no
  // case opens a file written by another.
  testing::TempDir dir;
  int n = 0;
  for (const ShapeCase& c : cases) {
    // EXPECT_EQ keeps the loop going after a failure, so the trace tags each failure with the case
    // that caused it.
    SCOPED_TRACE(c.name);
    // Pre-increment makes the first file "shape1.xml", the second "shape2.xml", and so on.
    auto reader = test::OpenText(dir, c.xml, c.setup, "shape" + std::to_string(++n) + ".xml");
    EXPECT_EQ(test::ColumnNames(*reader), c.columns);
    // Rows are compared as strings in column order, so a column missing from a record must read as
    // "" in that row.
    EXPECT_EQ(test::ReadRows(*reader), c.rows);
  }
}

// Checks both the exact exception text and that the failure reached the debug log.
TEST(XmlStructure, MissingIntermediateSegmentFailsAndIsLogged) {
  testing::TempDir dir;
  const std::string path = dir.Write("a.xml", "<r><item>1</item></r>");
  const std::string expected =
      "List index out of bounds (0): the record path \"<r>|<x>|<item>\" has no element <x>";
  // Clearing the log first means the two finds below can only match entries written by this open,
  // not leftovers from earlier tests.
  TDebugHelper::Instance().Clear();
  try {
    test::OpenReader(path, {"<r>|<x>|<item>"});
    // Reached only if OpenReader returns without throwing; an Error thrown from inside the try
    // goes to the handler instead.
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), expected);
  }
  const std::string log = TDebugHelper::Instance().DebugLog().GetText();
  // The log is expected to hold two lines under the same prefix: the record path being located,
  // then the full error message.
  EXPECT_NE(log.find("XmlReader.LocateDataItemContainer: <r>|<x>|<item>"), std::string::npos);
  EXPECT_NE(log.find("XmlReader.LocateDataItemContainer: " + expected), std::string::npos);
}

// RecordSegment is expected to return the last |-separated segment: the empty path shows as "<>",
// a path without | is returned whole, and surrounding spaces are dropped (" <r>|<item> " gives
// "<item>").
TEST(XmlStructure, RecordSegmentShownToTheUser) {
  testing::TempDir dir;
  const std::string path = dir.Write("a.xml", "<r><item>1</item></r>");
  EXPECT_EQ(test::OpenReader(path, {""})->RecordSegment(), "<>");
  EXPECT_EQ(test::OpenReader(path, {"r"})->RecordSegment(), "r");
  EXPECT_EQ(test::OpenReader(path, {" <r>|<item> "})->RecordSegment(), "<item>");
}

// Builds a run of sibling elements with counting values, e.g. ItemRun(3) is
// "<item>0</item><item>1</item><item>2</item>".
std::string ItemRun(int items) {
  std::string xml;
  for (int i = 0; i < items; ++i) xml += "<item>" + std::to_string(i) + "</item>";
  return xml;
}

// Wraps the run and a tail in one record; e.g. WideRecord(2, "<t/>") is
// "<r><rec><item>0</item><item>1</item><t/></rec></r>". Its first 8 characters are "<r><rec>",
// which substr(8) strips so a caller can supply its own opening.
std::string WideRecord(int items, const std::string& tail) { return "<r><rec>" + ItemRun(items) + tail + "</rec></r>"; }

// Records with hundreds of same-named children must still yield every later sibling as a column,
// and the first value of each name.
TEST(XmlStructure, WideElementsAreVisitedChildByChild) {
  testing::TempDir dir;
  struct WideCase {
    const char* name;
    std::string xml;
    Names columns;
    // Expected RepeatedPaths: each list starts with an empty entry, followed by the names that
    // occur more than once, in the order they are first met.
    Names repeated;
    std::vector<std::string> firstRow;
  };
  const std::vector<WideCase> cases = {
      {"600 items then a total", WideRecord(600, "<total>9</total>"), {"item", "total"}, {"", "item"}, {"0", "9"}},
      {"600 items then two other runs", WideRecord(600, "<a>x</a><a>y</a><b>z</b><b>w</b>"), {"item", "a", "b"},
       {"", "item", "a", "b"}, {"0", "x", "z"}},
      {"an attribute named like the items gives way to the first item",
       "<r><rec item=\"attr\">" + WideRecord(600, "<a>x</a><a>y</a>").substr(8), {"item", "a"},
       {"", "item", "a"}, {"0", "x"}},
      {"names interleaved in a wide record",
       WideRecord(300, "<a>a1</a><c>c1</c><a>a2</a><c>c2</c>" + ItemRun(300) + "<b>b1</b>"),
       {"item", "a", "c", "b"}, {"", "item", "a", "c"}, {"0", "a1", "c1", "b1"}},
  };
  int n = 0;
  for (const WideCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto reader = test::OpenText(dir, c.xml, {"<r>|<rec>"}, "wide" + std::to_string(++n) + ".xml");
    EXPECT_EQ(test::ColumnNames(*reader), c.columns);
    EXPECT_EQ(reader->RepeatedPaths(), c.repeated);
    // Only the first row is compared; at(0) throws if there are no rows, and gtest reports that as
    // a failure.
    EXPECT_EQ(test::ReadRows(*reader).at(0), c.firstRow);
  }
}

TEST(XmlStructure, CandidateNamesOfATreeNode) {
  testing::TempDir dir;
  const std::string path = dir.Write(
      "tree.xml",
      "<catalog><books><Book/><book/><shelf/><book/></books><wide>" +
          WideRecord(600, "<end/><end/>").substr(8) + "</wide></catalog>");
  // The reader gets only a file name, with no record setup, before child names are fetched by
  // path.
  TXmlReader reader;
  reader.SetFileName(path);

  reader.FetchChildNames("<catalog>");
  EXPECT_EQ(reader.CandidateNames(), (Names{"books", "wide"}));
  // Distinct ignoring case, every child looked at.
  reader.FetchChildNames("<catalog>|<books>");
  // The children are Book, book, shelf and book; duplicates that differ only in case are dropped,
  // and the first spelling, "Book", is kept.
  EXPECT_EQ(reader.CandidateNames(), (Names{"Book", "shelf"}));
  reader.FetchChildNames("<catalog>|<wide>");
  // The two end elements come after 600 items and must still be found.
  EXPECT_EQ(reader.CandidateNames(), (Names{"item", "end"}));
  reader.FetchChildNames("<catalog>|<books>|<shelf>");
  // An element without children gives an empty list rather than an error.
  EXPECT_TRUE(reader.CandidateNames().empty());
  // A path segment that names no element throws Error, as in the record-path test above.
  EXPECT_THROW(reader.FetchChildNames("<catalog>|<nothing>"), Error);
}

// The scan lists order-lines/line as repeated; naming it as the record-on path then turns each
// line into its own row.
TEST(XmlStructure, RecordOnPathOfferedAndFollowed) {
  testing::TempDir dir;
  const std::string xml =
      "<r><order no=\"1\"><order-lines><line><sku>A</sku></line><line><sku>B</sku></line>"
      "</order-lines></order></r>";
  auto scanned = test::OpenText(dir, xml, {"<r>|<order>", 2}, "lines.xml");
  // At sublevel 2 the scan reaches the line elements, which occur twice under order-lines.
  EXPECT_EQ(scanned->RepeatedPaths(), (Names{"", "order-lines/line"}));

  // Reopens the file OpenText wrote above, this time at sublevel 1, with the repeated path as the
  // third setup value.
  auto reader = test::OpenReader(dir.Path("lines.xml"), {"<r>|<order>", 1, "order-lines/line"});
  EXPECT_EQ(test::ColumnNames(*reader), (Names{"no", "order-lines/line/sku"}));
  // The order attribute no is repeated in each line's row, and the sku column keeps the full path
  // below the record.
  EXPECT_EQ(test::ReadRows(*reader), (Rows{{"1", "A"}, {"1", "B"}}));
}

}  // namespace
}  // namespace pentra
