// Compressed feeds read as their plain twins: the same columns and rows, streamed or read
// whole; a compressed file cut off ends the rows where its data ends and the reader's
// failure names the file and the byte.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CompressedCopy.h"
#include "ReaderHelpers.h"

namespace pentra {
namespace {

using testing::CompressionTool;
using testing::CompressionTools;
using ::testing::HasSubstr;
using test::ReaderSetup;
using test::Rows;

// Fixture text is read from the source tree and then written again into the temporary folder,
// beside its compressed copies.
std::string Fixture(const std::string& path) { return testing::ReadAll(std::string(PENTRA_SOURCE_DIR) + "/" + path); }

// An order feed of a few megabytes: its text spans many blocks of the stream. "é" is
// written in the encoding the declaration names.
std::string LargeFeed(const std::string& encoding = "UTF-8") {
  // The note character takes two bytes in UTF-8 and one byte in ISO-8859-1, so that feed is read
  // as the same text only if its declaration is honoured.
  const std::string e = encoding == "UTF-8" ? "\xC3\xA9" : "\xE9";
  std::string xml = "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n<orders>\n";
  // 40000 orders of roughly 80 bytes each make a feed of over 3 MB.
  for (int id = 1; id <= 40000; ++id)
    xml += "  <order id=\"" + std::to_string(id) + "\"><customer>Customer " + std::to_string(id % 97) +
           "</customer><note>n" + e + std::to_string(id * 7) + "</note></order>\n";
  return xml + "</orders>\n";
}

// What one read yields; failure stays empty when the reader reports none.
struct Read {
  std::vector<std::string> columns;
  Rows rows;
  std::string failure;
};

Read ReadFile(const std::string& path, const ReaderSetup& setup, bool streamed) {
  TXmlReader reader;
  reader.SetRecordPath(setup.recordPath);
  reader.SetSublevel(setup.sublevel);
  reader.SetRecordOnPath(setup.recordOnPath);
  reader.SetStreamed(streamed);
  reader.SetFileName(path);
  reader.Open();
  // Braced initialisation runs left to right, so the columns are taken before the rows are read.
  // The failure is fetched only after the rows, because a cut-off shows up while they are being
  // read.
  Read read{test::ColumnNames(reader), test::ReadRows(reader), ""};
  read.failure = reader.ReadFailure();
  return read;
}

TEST(CompressedSource, EachFormReadsAsThePlainFileStreamedAndWhole) {
  const struct {
    std::string name;
    std::string xml;
    ReaderSetup setup;
  } feeds[] = {
      {"nested orders", Fixture("tests/xmlsource/fixtures/orders.xml"), {"<orders>|<order>", 2, "lines/line"}},
      {"variants", Fixture("tests/cli/fixtures/variants.xml"), {"<catalog>|<product>", 3, ""}},
      {"UTF-16", Fixture("tests/xml/fixtures/utf16le_bom.xml"), {"<r>", 1, ""}},
      {"large feed", LargeFeed(), {"<orders>|<order>", 1, ""}},
      {"large ISO-8859-1 feed", LargeFeed("ISO-8859-1"), {"<orders>|<order>", 1, ""}},
  };
  testing::TempDir dir;
  for (const auto& feed : feeds) {
    const std::string plain = dir.Write(feed.name + ".xml", feed.xml);
    for (const bool streamed : {true, false}) {
      // The plain file read the same way is the expectation. It must have rows, so that two empty
      // reads cannot pass as equal.
      const Read expected = ReadFile(plain, feed.setup, streamed);
      ASSERT_FALSE(expected.rows.empty()) << feed.name;
      for (const CompressionTool& tool : CompressionTools()) {
        SCOPED_TRACE(feed.name + tool.suffix + (streamed ? " streamed" : " whole"));
        const std::string packed = dir.Write(feed.name + ".xml" + tool.suffix, testing::Compressed(dir, tool, feed.xml));
        const Read read = ReadFile(packed, feed.setup, streamed);
        EXPECT_EQ(read.columns, expected.columns);
        // EXPECT_TRUE is used so that a mismatch prints only the row counts, not tens of thousands
        // of rows.
        EXPECT_TRUE(read.rows == expected.rows) << read.rows.size() << " rows, expected " << expected.rows.size();
        EXPECT_EQ(read.failure, "");
      }
    }
  }
}

TEST(CompressedSource, FileCutOffEndsItsRowsWithAFailureNamingFileAndByte) {
  testing::TempDir dir;
  // The expected text names gzip data, so this test relies on the first tool writing gzip.
  const std::string packed = testing::Compressed(dir, CompressionTools()[0], LargeFeed());
  const std::string cut = packed.substr(0, packed.size() / 2);
  const std::string path = dir.Write("cut.xml.gz", cut);
  for (const bool streamed : {true, false}) {
    SCOPED_TRACE(streamed ? "streamed" : "whole");
    const Read read = ReadFile(path, {"<orders>|<order>", 1, ""}, streamed);
    // Half of the compressed bytes still decode into part of the 40000 orders: more than a quarter
    // of them, yet not all.
    EXPECT_GT(read.rows.size(), 10000u);
    EXPECT_LT(read.rows.size(), 40000u);
    // The byte named is the cut file's length, where its data stops.
    EXPECT_EQ(read.failure, "The XML file \"" + path + "\" is incomplete: its gzip data is cut off: the file ends "
                            "inside it, at byte " + std::to_string(cut.size()));
  }
}

}  // namespace
}  // namespace pentra
