// Items of a run: the N To 1 item flags, the source each item reads, the row window and
// the columns found again by their saved names.
#include <gtest/gtest.h>

#include "SessionFixture.h"
#include "app/Error.h"
#include "rows/DataReader.h"
#include "rows/DataWriter.h"

namespace pentra {
namespace {

using testing::SessionFixture;

// Builds a catalog of count books with ids 1 to count and titles T1 to Tcount; Rows(2) gives two
// books.
std::string Rows(int count) {
  std::string xml = "<catalog>";
  for (int i = 1; i <= count; ++i) {
    xml += "<book id=\"" + std::to_string(i) + "\"><title>T" + std::to_string(i) + "</title></book>";
  }
  return xml + "</catalog>";
}

TEST(ConvertItemTest, NTo1ItemsFlagFirstAndLastOfThreeFiles) {
  SessionFixture f;
  for (const char* name : {"in/a.xml", "in/b.xml", "in/c.xml"}) f.dir.Write(name, Rows(2));
  // An N To 1 session file with CRLF lines: every *.xml file in the folder becomes one item loaded
  // into table books.
  const std::string file = f.dir.Write("set.xin", "[Load]\r\nConvertType=XmlSetToTable\r\nSourceType=XmlSet\r\n"
                                                  "DestType=Table\r\nDataFolder=" + f.dir.Path("in") + "\r\n"
                                                  "Filter=*.xml\r\nDataItem=<catalog>|<book>\r\nDestTable=books\r\n");
  const auto session = f.factory->LoadSessionFromFile(file);
  TConvertItem item;
  // One item per file: a.xml, b.xml and c.xml.
  ASSERT_EQ(session->GetItemCount(), 3);
  const TDestOptions& dest = session->DestSet().DestOptions();
  // The set starts at item 0; no item prepares the writer here, so each would still take it.
  const std::pair<bool, bool> flags[] = {{true, false}, {true, false}, {true, true}};
  for (int i = 0; i < 3; ++i) {
    // ConfigOne sets the set flags and the source name for item i on the shared dest options read
    // below.
    session->ConfigOne(i, item);
    EXPECT_TRUE(dest.InItemSet);
    EXPECT_EQ(dest.IsFirstItem, flags[i].first) << i;
    EXPECT_EQ(dest.IsLastItem, flags[i].second) << i;
    // Items come in name order, so item i reads the letter 'a' + i; for i = 2 that is c.xml.
    EXPECT_EQ(session->GetSourceName(), std::string(1, static_cast<char>('a' + i)) + ".xml");
  }
  EXPECT_EQ(session->GetDestName(), "books");
}

TEST(ConvertItemTest, RowWindowAndSkipError) {
  SessionFixture f;
  auto session = f.NewBooksSession();
  TConvertItem item;
  auto& source = dynamic_cast<TXmlSourceOptions&>(session->SourceSet().SourceOptions());
  source.SetFileName(f.dir.Write("many.xml", Rows(25)));
  source.SelectedNames = {"id", "title"};
  auto& dest = session->DestSet().DestOptions();
  dest.ClearFields();
  dest.AddSelectedField({"ID", "", "NULL", false});
  dest.AddSelectedField({"TITLE", "", "NULL", false});
  auto& rows = session->RowsSelectOptions();
  // The row type matches in any case, so "pArt" still selects the part window.
  rows.LoadRowsType = "pArt";
  rows.SkipRows = 20;
  // Skip 20 of 25 rows and take up to 10: only rows 21 to 25 are left, so the reader counts 5.
  rows.LoadRows = 10;
  session->ConfigOne(0, item);
  item.Prepare();
  EXPECT_EQ(item.DataReader().GetRecordCount(), 5);
  // The writer takes its field names from the selected fields in the order they were added.
  EXPECT_EQ(item.DataWriter().GetFieldNames(), std::vector<std::string>({"ID", "TITLE"}));

  // Skipping all 25 rows leaves nothing, and Prepare refuses the window with the message below.
  rows.SkipRows = 25;
  session->ConfigOne(0, item);
  try {
    item.Prepare();
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), "Error: Skip rows (25) >= Total rows (25)");
  }
}

TEST(ConvertItemTest, MovedColumnsAreFoundByTheirSavedNames) {
  SessionFixture f;
  auto session = f.NewBooksSession();
  TConvertItem item;
  auto& source = dynamic_cast<TXmlSourceOptions&>(session->SourceSet().SourceOptions());
  // The file changed since the session was saved: title now comes first, author is gone.
  source.SetFileName(f.dir.Write("changed.xml", "<catalog><book><title>Dune</title><x>1</x></book></catalog>"));
  source.SetDataItem("<catalog>|<book>");
  // The saved selection still names id, title and author/name; each is looked up by name in the
  // new file.
  session->ConfigOne(0, item);
  item.Prepare();
  TDataReader& reader = item.DataReader();
  reader.Open();
  // The file holds one book, so index 1 is its only record.
  reader.GotoIndex(1);
  // Three fields, one per saved name, not the two columns the file has now.
  EXPECT_EQ(reader.GetFieldCount(), 3);
  EXPECT_EQ(reader.GetValue(0), "");      // id: gone
  EXPECT_EQ(reader.GetValue(1), "Dune");  // title: moved
  EXPECT_EQ(reader.GetValue(2), "");      // author/name: gone
  reader.Close();
}

TEST(ConvertItemTest, LogFileThatIsTheSourceIsRefused) {
  SessionFixture f;
  auto session = f.NewBooksSession();
  TConvertItem item;
  // books.xml is the session's source file, so pointing the log at it fails already in ConfigOne,
  // before any Prepare.
  session->MiscOptions().LogFile = f.dir.Path("books.xml");
  try {
    session->ConfigOne(0, item);
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), "Log File can not set to Source Data File.\r\n" + f.dir.Path("books.xml"));
  }
}

}  // namespace
}  // namespace pentra
