// The preview grid of the XML source page and its element tree: at most 20 rows, values cut
// at 600 characters, column widths from the titles and values, and record paths of nodes.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "wizard/ElementTree.h"
#include "wizard/SourcePreviewTable.h"
#include "xmlsource/XmlReader.h"

namespace pentra {
namespace {

// Records with the column "n" (the record's number) and "text" (the given text).
std::string Records(int count, const std::string& text) {
  std::string xml = "<r>";
  for (int i = 1; i <= count; ++i) xml += "<e><n>" + std::to_string(i) + "</n><text>" + text + "</text></e>";
  return xml + "</r>";
}

TSourcePreviewTable Preview(const std::string& xml, int fontSize = 8) {
  testing::TempDir dir;
  TXmlReader reader;
  reader.SetFileName(dir.Write("p.xml", xml));
  reader.SetRecordPath("<r>|<e>");
  reader.Open();
  TSourcePreviewTable table(fontSize);
  table.Fill(reader);
  return table;
}

TEST(SourcePreviewTable, ShowsAtMostTwentyRowsNumberedFromOne) {
  const TSourcePreviewTable table = Preview(Records(25, "x"));
  ASSERT_EQ(table.RowCount(), 21);
  ASSERT_EQ(table.ColCount(), 3);
  EXPECT_EQ(table.Cell(0, 1), "n");
  EXPECT_EQ(table.Cell(0, 2), "text");
  EXPECT_EQ(table.Cell(1, 0), "1");
  EXPECT_EQ(table.Cell(20, 0), "20");
  EXPECT_EQ(table.Cell(20, 1), "20");
}

TEST(SourcePreviewTable, CutsValuesAtSixHundredCharactersAndLimitsWidths) {
  struct Case {
    std::string text;
    std::string shown;
    int width;  // of the "text" column, font size 8
  };
  const std::string euro = "\xE2\x82\xAC";
  std::string euros;
  for (int i = 0; i < 700; ++i) euros += euro;
  for (const Case& c : {
           Case{"ab", "ab", 8 * 4 + 5},                                   // the title "text" is wider
           Case{"abcdefghijkl", "abcdefghijkl", 8 * 12 + 5},               // the value widens its column
           Case{std::string(1000, 'v'), std::string(600, 'v'), 300},       // cut; no column beyond 300
           Case{euros, euros.substr(0, 600 * euro.size()), 300},           // characters, not bytes
       }) {
    for (const int rows : {1, 3}) {
      const TSourcePreviewTable table = Preview(Records(rows, c.text));
      EXPECT_EQ(table.Cell(1, 2), c.shown);
      EXPECT_EQ(table.ColWidth(2), c.width) << c.shown.size() << " bytes, " << rows << " rows";
    }
  }
}

TEST(SourcePreviewTable, AnEmptyFeedShowsTheTitlesAlone) {
  testing::TempDir dir;
  TXmlReader reader;
  reader.SetFileName(dir.Write("p.xml", "<r></r>"));
  reader.SetRecordPath("<r>|<e>");
  reader.Open();
  TSourcePreviewTable table;
  table.Fill(reader);
  EXPECT_EQ(table.RowCount(), 1);
}

TEST(ElementTree, PathsRunFromTheTopNodeAndChildrenAreFoundByExactText) {
  TElementTree tree;
  const int top = tree.AddTop("catalog");
  const int books = tree.SetChildren(top, {"books", "Books"}).front();
  const int book = tree.SetChildren(books, {"book"}).front();
  EXPECT_EQ(tree.PathOf(book), "<catalog>|<books>|<book>");
  EXPECT_EQ(tree.FindChild(top, "<Books>"), books + 1);
  EXPECT_EQ(tree.FindChild(top, "<BOOKS>"), TElementTree::kNone);
  EXPECT_TRUE(tree.Node(books).Expandable);
  tree.SetChildren(book, {});
  EXPECT_FALSE(tree.Node(book).Expandable);
  EXPECT_TRUE(tree.Node(book).Fetched);
  EXPECT_EQ(TElementTree::SegmentText("book"), "<book>");
  EXPECT_EQ(TElementTree::SegmentText("<book>"), "<book>");
}

}  // namespace
}  // namespace pentra
