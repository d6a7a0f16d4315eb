// Names on one element that differ only in case are one column, as names match ignoring
// case; the run's log names both once, in the same place whichever reader reads the file.
#include <gtest/gtest.h>

#include <algorithm>

#include "ReaderTrace.h"
#include "TempDir.h"

namespace pentra {
namespace {

using testing::TempDir;

std::vector<std::string> CaseLines(const std::vector<std::string>& lines) {
  std::vector<std::string> told;
  for (const std::string& line : lines)
    if (line.find("differ only in case") != std::string::npos) told.push_back(line);
  return told;
}

TEST(CaseVariant, NamesThatDifferOnlyInCaseAreOneColumnAndToldOnce) {
  struct Case {
    const char* name;
    const char* xml;
    std::vector<std::string> told;  // the pairs named, column first
  };
  const Case cases[] = {
      {"an attribute and a child", "<p><o id=\"a\"><ID>1</ID></o><o id=\"b\"><ID>2</ID></o></p>", {"\"id\" and \"ID\""}},
      {"two children", "<p><o><id>1</id><ID>2</ID></o><o><Id>3</Id></o></p>", {"\"id\" and \"ID\"", "\"id\" and \"Id\""}},
      {"below a group", "<p><o><a><n>1</n></a><A><N>2</N></A></o></p>", {"\"a\" and \"A\"", "\"a/n\" and \"a/N\""}},
      {"one spelling", "<p><o id=\"a\"><name>1</name></o><o id=\"b\"><name>2</name></o></p>", {}},
  };
  TempDir dir;
  int n = 0;
  for (const Case& c : cases) {
    const std::string path = dir.Write("case" + std::to_string(++n) + ".xml", c.xml);
    for (const bool streamed : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (streamed ? ", streamed" : ", whole document"));
      TXmlReader reader;
      reader.SetRecordPath("<p>|<o>");
      reader.SetSublevel(2);
      reader.SetStreamed(streamed, {7, 4096});
      reader.SetFileName(path);
      test::LoggedLines log(TLog::CmdLine());
      reader.Open();  // the counting pass and the row pass of a run open the file twice
      reader.Open();
      reader.GetRecordCount();
      const std::vector<std::string> told = CaseLines(log.lines);
      ASSERT_EQ(told.size(), c.told.size()) << ::testing::PrintToString(log.lines);
      for (size_t i = 0; i < told.size(); ++i) {
        EXPECT_NE(told[i].find(c.told[i]), std::string::npos) << told[i];
        EXPECT_NE(told[i].find(path), std::string::npos) << told[i];
      }
      EXPECT_EQ(std::count(reader.ColumnNames().begin(), reader.ColumnNames().end(), "ID"), 0);
    }
  }
}

// The warning comes after the parse problems in both readers, however the stream counts.
TEST(CaseVariant, BothReadersTellItInTheSamePlace) {
  TempDir dir;
  const std::string xml = "<p><o id=\"a\"><ID>1</ID></o><o><ID>2</ID></p>";  // a repair, then a row
  const test::TraceSetup setup{"<p>|<o>"};
  const std::vector<std::string> document = test::TraceReader(dir.Write("document.xml", xml), setup, false);
  ASSERT_EQ(CaseLines(document).size(), 1u) << ::testing::PrintToString(document);
  EXPECT_NE(std::find(document.begin(), document.end(), CaseLines(document)[0]), document.begin())
      << "the parse problems come first";
  // counted first, and counted beside the reading (each a new file: no count is kept for it)
  for (const size_t countBeside : {size_t(8) << 20, size_t(1)}) {
    const std::string path = dir.Write("streamed" + std::to_string(countBeside) + ".xml", xml);
    std::vector<std::string> streamed = test::TraceReader(path, setup, true, {7, 4096, countBeside});
    for (std::string& line : streamed)
      if (const size_t at = line.find(path); at != std::string::npos) line.replace(at, path.size(), dir.Path("document.xml"));
    EXPECT_EQ(streamed, document) << "counted beside from " << countBeside << " bytes";
  }
}

}  // namespace
}  // namespace pentra
