// The delimited text of the bad-row file: every field quoted, the quote doubled inside, the
// header line like any other, so that a CSV reader finds one record per row.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TempDir.h"
#include "engine/TxtWriter.h"

namespace pentra {
namespace {

TEST(TxtWriter, NamesAndValuesHoldingTheQuoteStayOneField) {
  testing::TempDir dir;
  TTxtWriter writer;
  writer.SetFileName(dir.Path("bad.txt"));
  writer.SetEncoding("UTF-8");
  writer.SetWriteFieldNames({"x", "2 y\"", "a\"\"b"});  // a name from a file whose attribute needed a repair
  writer.BeforeWork();
  writer.NewRecord();
  writer.SetValue(0, "1");
  writer.SetValue(1, "say \"hi\"");
  writer.SetValue(2, "line\r\nbreak");
  writer.Write();
  writer.AfterWork();
  std::ifstream in(dir.Path("bad.txt"), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "\"x\",\"2 y\"\"\",\"a\"\"\"\"b\"\r\n\"1\",\"say \"\"hi\"\"\",\"line break\"\r\n");
}

}  // namespace
}  // namespace pentra
