// Feeds in 8-bit code pages imported by the program: the table holds the text of each
// feed's UTF-8 master, character for character.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "CliFixture.h"

namespace pentra::testing {
namespace {

// The program reads each feed from this folder through SourceFile, and MasterTitles reads each
// master from here without going through the program.
const std::string kTexts = std::string(PENTRA_SOURCE_DIR) + "/tests/xml/fixtures/text/";

// The titles of a UTF-8 feed, read without the program's reader.
std::vector<std::string> MasterTitles(const std::string& master) {
  std::ifstream in(kTexts + master, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The lazy .*? ends each match at the first closing tag, so neighbouring titles stay separate.
  // It is static, so the expression is compiled once for all five masters.
  static const std::regex title("<title>(.*?)</title>");
  std::vector<std::string> titles;
  // Group 1 holds the raw bytes between the tags, so the comparison below checks the program's
  // stored text byte for byte against the UTF-8.
  for (std::sregex_iterator m(text.begin(), text.end(), title), end; m != end; ++m) titles.push_back((*m)[1]);
  return titles;
}

class CodePageRunTest : public CliFixture {};

TEST_F(CodePageRunTest, EachFeedImportsTheTextOfItsMaster) {
  const std::pair<const char*, const char*> feeds[] = {
      {"hebrew-windows-1255.xml", "hebrew-utf-8.xml"},
      {"vietnamese-windows-1258.xml", "vietnamese-utf-8.xml"},
      {"russian-IBM866.xml", "russian-utf-8.xml"},
      {"russian-MacCyrillic.xml", "russian-utf-8.xml"},
      {"thai-tis-620.xml", "thai-utf-8.xml"},
  };
  for (const auto& [feed, master] : feeds) {
    SCOPED_TRACE(feed);
    // Each feed gets its own database. Both Russian feeds share a master, but their rows never
    // land in the same table.
    const std::string database = std::string(feed) + ".db";
    Sql(database, "create table texts (TITLE TEXT)");
    const std::string session =
        Write("texts.xif", "[Load]\r\nConvertType=XmlToTable\r\nSourceType=Xml\r\nDestType=Table\r\n"
                           "SourceFile=" + kTexts + feed + "\r\n"
                           "DataItem=<texts>|<item>\r\nSublevel=1\r\nColumns=1\r\nSelectedColumnNames=title\r\n"
                           "MapColumns=1\r\nDestTable=texts\r\nLoadType=0\r\nDestFields=TITLE*TEXT**\r\n" +
                           TargetDB(Path(database)));

    const CliResult run = Run({"session=" + session});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> titles = MasterTitles(master);
    // An empty master would compare equal to an empty table and pass without testing anything.
    ASSERT_FALSE(titles.empty());
    // Ordering by rowid keeps insert order, which matches the order of the titles in the master.
    EXPECT_EQ(Rows(database, "select TITLE from texts order by rowid"), titles);
  }
}

}  // namespace
}  // namespace pentra::testing
