// The streaming reader against the document reader: every fixture of the tests and a few
// hundred generated documents, read both ways under the setups their structure suggests,
// must give the same columns, row counts, rows, values and errors. The streaming reader
// reads them in blocks as small as one byte, so every token is cut somewhere.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "ReaderTrace.h"
#include "TempDir.h"

namespace pentra {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Blocks that cut every token somewhere: the first setups of a small file read it a byte or
// three at a time, the others in the blocks a run reads, or in short ones; the text lives in
// chunks of one page, so long texts move through many of them. Some count the rows beside
// the reading, as a run does with a large file.
const std::vector<TXmlStreamSizes> kFirstSizes = {{1, 4096}, {3, 4096}};
const std::vector<TXmlStreamSizes> kSizes = {{61, 4096}, {}, {4096, 4096}, {61, 4096, 0}};

void ExpectSameReading(const std::string& path, const std::string& what) {
  size_t turn = fs::file_size(path) > 16384 ? kFirstSizes.size() : 0;
  for (const test::TraceSetup& setup : test::SetupsOf(path)) {
    SCOPED_TRACE(what + " " + setup.recordPath + " sublevel " + std::to_string(setup.sublevel) + " on \"" +
                 setup.recordOnPath + "\"");
    const TXmlStreamSizes& sizes = turn < kFirstSizes.size() ? kFirstSizes[turn] : kSizes[turn % kSizes.size()];
    ++turn;
    const std::vector<std::string> expected = test::TraceReader(path, setup, false);
    const std::vector<std::string> streamed = test::TraceReader(path, setup, true, sizes);
    ASSERT_EQ(streamed, expected) << "block size " << sizes.blockBytes;
  }
}

TEST(StreamedReader, ReadsEveryFixtureAsTheDocumentReaderDoes) {
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(std::string(PENTRA_SOURCE_DIR) + "/tests")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
    ++files;
    ExpectSameReading(entry.path().string(), entry.path().filename().string());
  }
  EXPECT_GT(files, 0u);
}

// ---- generated documents ------------------------------------------------------------------

// Feeds of random shape: a chain of containers, records with attributes, values, nested
// levels, repeated children, wide elements, CDATA, comments, entities and line ends, in
// several encodings; some of them broken the ways files break.
class FeedWriter {
public:
  explicit FeedWriter(unsigned seed) : random_(seed) {}

  std::string Document() {
    std::string xml;
    const int declaration = Pick(4);
    if (declaration == 1) xml += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    if (declaration == 2) xml += "<?xml version=\"1.0\"?>";
    if (declaration == 3) xml += "<?xml version='1.0' encoding='windows-1250' standalone=\"yes\"?>\r\n";
    if (Chance(6)) xml += "<!DOCTYPE feed [ <!ELEMENT feed (item*)> <!ENTITY x \"y\"> ]>\n";
    if (Chance(4)) xml += "<!-- written " + Word() + " -->\n";
    const std::vector<std::string> chain = Chance(3) ? std::vector<std::string>{"feed"}
                                                      : std::vector<std::string>{"feed", "items"};
    std::string close;
    for (const std::string& name : chain) {
      xml += "<" + name + (Chance(3) ? " version=\"2\"" : "") + ">\n";
      close = "</" + name + ">\n" + close;
    }
    const int records = Chance(16) ? 1030 + Pick(100) : Pick(40);  // some more than a batch of rows
    for (int i = 0; i < records; ++i) xml += Record(i);
    if (Chance(5)) xml += "<summary count=\"" + std::to_string(records) + "\"/>";
    xml += close;
    if (Chance(8)) xml += "<feed><item id=\"late\"/></feed>";  // a second top-level element
    if (Chance(4)) Break(xml);
    return Encode(xml, declaration == 3);
  }

private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool Chance(int oneIn) { return Pick(oneIn) == 0; }

  std::string Word() {
    static const char* kWords[] = {"alpha", "Beta", "gamma &amp; delta", "x &lt; y", "caf\xC3\xA9",
                                   "a & b",  "line\r\nbreak", "  spaced  ", "\xC5\xBE\xC3\xA1k", "7",
                                   "1 > 0", "it's \"quoted\""};
    if (Chance(15)) {  // a long text, longer than some blocks
      std::string text;
      for (int i = 20 + Pick(60); i > 0; --i) text += std::string(kWords[Pick(10)]) + " ";
      return text;
    }
    if (Chance(40)) return std::string("nul\0inside", 11);
    return kWords[Pick(12)];
  }

  std::string Value() {
    switch (Pick(8)) {
      case 0: return "<![CDATA[ " + Word() + " <raw> ]]>";
      case 1: return Word() + "<!-- note -->" + Word();
      case 2: return "";
      default: return Word();
    }
  }

  std::string Name() {
    static const char* kNames[] = {"id", "name", "Name", "price", "qty", "note", "x:tag", "sku",
                                   "a_rather_long_element_name_that_blocks_cut"};
    return kNames[Pick(9)];
  }

  std::string Attributes() {
    std::string text;
    for (int i = Pick(4); i > 0; --i)
      text += " " + Name() + (Chance(2) ? "=\"" + Word() + "\"" : "='" + std::to_string(Pick(100)) + "'");
    return text;
  }

  std::string Element(int depth) {
    const std::string name = Name();
    if (Chance(6)) return "<" + name + Attributes() + "/>";
    std::string inner;
    if (depth > 0 && Chance(3)) {
      for (int i = 1 + Pick(3); i > 0; --i) inner += Element(depth - 1);
    } else {
      inner = Value();
    }
    return "<" + name + Attributes() + ">" + inner + "</" + name + ">";
  }

  std::string Record(int number) {
    std::string xml = "  <item" + (Chance(2) ? " id=\"" + std::to_string(number) + "\"" : std::string()) +
                      Attributes();
    if (Chance(12)) return xml + "/>\n";
    xml += ">";
    for (int i = Pick(5); i > 0; --i) xml += Element(2);
    if (Chance(2)) {  // sub-records
      xml += "<lines>";
      for (int i = Pick(4); i > 0; --i)
        xml += "<line no=\"" + std::to_string(i) + "\"><sku>" + Word() + "</sku>" + Element(1) + "</line>";
      xml += "</lines>";
    }
    if (Chance(40)) {  // a wide element
      xml += "<wide>";
      for (int i = 0; i < 520; ++i) xml += i % 97 == 3 ? "<odd>o</odd>" : "<v>" + std::to_string(i) + "</v>";
      xml += "</wide>";
    }
    if (Chance(5)) xml += Word();
    return xml + "</item>\r\n";
  }

  // The ways files break: cut anywhere, a stray or wrong end tag, an illegal tag, a document
  // type inside the root, an unquoted value, a raw "<".
  void Break(std::string& xml) {
    const size_t at = static_cast<size_t>(Pick(static_cast<int>(xml.size())));
    switch (Pick(7)) {
      case 0: xml.resize(at); break;
      case 1: xml.insert(at, "</item>"); break;
      case 2: xml.insert(at, "</wrong>"); break;
      case 3: xml.insert(at, "<!BAD>"); break;
      case 4: xml.insert(at, "<!DOCTYPE x>"); break;
      case 5: xml.insert(at, " a=12 "); break;
      default: xml.insert(at, "<"); break;
    }
  }

  // UTF-8 as it is, or with a byte-order mark, or as UTF-16 either way; the windows-1250
  // declaration gets its page's bytes.
  std::string Encode(const std::string& utf8, bool windows1250) {
    if (windows1250) {
      std::string bytes;
      for (size_t i = 0; i < utf8.size(); ++i) {
        if (utf8.compare(i, 2, "\xC5\xBE") == 0) {
          bytes += '\x9E';  // z with caron
          ++i;
        } else if (utf8.compare(i, 2, "\xC3\xA1") == 0 || utf8.compare(i, 2, "\xC3\xA9") == 0) {
          bytes += utf8[i + 1] == '\xA1' ? '\xE1' : '\xE9';
          ++i;
        } else {
          bytes += utf8[i];
        }
      }
      return bytes;
    }
    switch (Pick(5)) {
      case 0: return "\xEF\xBB\xBF" + utf8;
      case 1: return Utf16(utf8, false, true);
      case 2: return Utf16(utf8, true, Chance(2));
      default: return utf8;
    }
  }

  static std::string Utf16(const std::string& utf8, bool bigEndian, bool mark) {
    std::string bytes = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
    const auto unit = [&](uint32_t u) {
      const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
      bytes += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    };
    for (size_t i = 0; i < utf8.size();) {
      const unsigned char c = utf8[i];
      uint32_t code = c;
      size_t length = 1;
      if (c >= 0xE0) {
        code = (c & 0x0F) << 12 | (utf8[i + 1] & 0x3F) << 6 | (utf8[i + 2] & 0x3F);
        length = 3;
      } else if (c >= 0xC0) {
        code = (c & 0x1F) << 6 | (utf8[i + 1] & 0x3F);
        length = 2;
      }
      unit(code);
      i += length;
    }
    return bytes;
  }

  std::mt19937 random_;
};

TEST(StreamedReader, ReadsGeneratedDocumentsAsTheDocumentReaderDoes) {
  TempDir dir;
  for (unsigned seed = 1; seed <= 120; ++seed) {
    const std::string path = dir.Write("feed" + std::to_string(seed) + ".xml", FeedWriter(seed).Document());
    ExpectSameReading(path, "seed " + std::to_string(seed));
  }
}


// ---- when the reader streams, and what a stream does besides reading rows --------------------

TEST(StreamedReader, StreamsWhereThePathHasRecordsAndReadsTheDocumentOtherwise) {
  struct Case {
    const char* name;
    std::string xml;
    std::string recordPath;
    bool streams;
  };
  const std::string records = "<r><o>1</o><o>2</o></r>";
  const char utf16[] = "\xFF\xFE<\0r\0>\0<\0o\0>\0""1\0<\0/\0o\0>\0<\0/\0r\0>\0";
  const std::vector<Case> cases = {
      {"records of a path", records, "<r>|<o>", true},
      {"records by their tag alone", records, "|o", true},
      {"UTF-16 with a byte-order mark", std::string(utf16, sizeof utf16 - 1), "<r>|<o>", true},
      {"a single-byte code page", "<?xml version=\"1.0\" encoding=\"windows-1250\"?><r><o>\x9E</o></r>", "<r>|<o>",
       true},
      {"the root as the record", records, "<r>", false},
      {"no record: the container stands in", "<r><n>7</n></r>", "<r>|<o>", false},
      {"an attribute of the container named like the records", "<r o=\"0\"><o>1</o></r>", "<r>|<o>", true},
      {"a multi-byte code page", "<?xml version=\"1.0\" encoding=\"shift_jis\"?><r><o>1</o></r>", "<r>|<o>", false},
  };
  TempDir dir;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TXmlReader reader;
    reader.SetRecordPath(c.recordPath);
    reader.SetStreamed(true);
    reader.SetFileName(dir.Write("case" + std::to_string(++n) + ".xml", c.xml));
    reader.Open();
    EXPECT_EQ(reader.Streams(), c.streams);
  }
}

std::string Items(int count) {
  std::string xml = "<feed>\n";
  for (int i = 1; i <= count; ++i) xml += "  <item id=\"" + std::to_string(i) + "\"><v>value " + std::to_string(i) + "</v></item>\n";
  return xml + "</feed>\n";
}

TEST(StreamedReader, ClosesWhileItsWorkerReadsAheadAndOpensAgain) {
  TempDir dir;
  const std::string path = dir.Write("items.xml", Items(20000));
  TXmlReader reader;
  reader.SetRecordPath("<feed>|<item>");
  reader.SetStreamed(true, {64, 4096});
  reader.SetFileName(path);
  reader.Open();
  reader.GotoIndex(1);
  for (int i = 0; i < 5; ++i) reader.Next();
  EXPECT_EQ(reader.GetValue(0), "6");
  reader.Close();
  reader.Open();
  reader.GotoIndex(19999);
  EXPECT_EQ(reader.GetValue(1), "value 19999");
}

// The reader streams the items of the file at path.
void SetUpItemsReader(TXmlReader& reader, const std::string& path, const TXmlStreamSizes& sizes) {
  reader.SetRecordPath("<feed>|<item>");
  reader.SetStreamed(true, sizes);
  reader.SetFileName(path);
}

TEST(StreamedReader, FileChangedWhileReadFailsTheRowItReachesAndEndsTheRows) {
  TempDir dir;
  const std::string path = dir.Write("items.xml", Items(20000));
  TXmlReader reader;
  SetUpItemsReader(reader, path, {64, 4096});
  reader.Open();
  ASSERT_EQ(reader.GetRecordCount(), 20000);
  // The worker waits with a few batches read ahead; the file loses its later records.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << Items(20000).substr(0, 200000);
  reader.GotoIndex(1);
  std::string failure;
  int rows = 0;
  while (reader.HasNext() && reader.GetRecNo() <= reader.GetRecordCount()) {
    EXPECT_EQ(reader.GetValue(0), std::to_string(reader.GetRecNo()));
    ++rows;
    try {
      reader.Next();
    } catch (const std::exception& e) {
      failure = e.what();
    }
  }
  EXPECT_NE(failure.find("changed while it was read: 20000 rows counted"), std::string::npos) << failure;
  EXPECT_LT(rows, 20000);
  EXPECT_FALSE(reader.HasNext());
}

// Read in small blocks, counted beside the reading whatever the file's size.
const TXmlStreamSizes kCountedBeside{64, 4096, 0};

TEST(StreamedReader, FileThatGainsRowsAfterItsCountFailsAtTheEnd) {
  TempDir dir;
  const std::string path = dir.Write("items.xml", Items(20000));
  TXmlReader reader;
  SetUpItemsReader(reader, path, kCountedBeside);
  reader.Open();
  ASSERT_EQ(reader.GetRecordCount(), 20000);
  // written over in place: the text the worker has read stays as it was
  std::fstream(path, std::ios::binary | std::ios::in | std::ios::out) << Items(20010);
  std::string failure;
  int rows = 0;
  while (reader.HasNext()) {
    ++rows;
    try {
      reader.Next();
    } catch (const std::exception& e) {
      failure = e.what();
    }
  }
  // the rows of the last batch read are not handed over
  EXPECT_LT(rows, 20000);
  EXPECT_NE(failure.find("changed while it was read: 20000 rows counted, more read"), std::string::npos) << failure;
}

TEST(StreamedReader, CountsItsRowsBesideTheReadingAndKeepsTheCountAfterClose) {
  TempDir dir;
  const std::string path = dir.Write("items.xml", Items(20000));
  TXmlReader reader;
  SetUpItemsReader(reader, path, kCountedBeside);
  reader.Open();
  // the first rows are there before the count is
  EXPECT_EQ(reader.GetValue(0), "1");
  reader.Next();
  EXPECT_EQ(reader.GetValue(0), "2");
  reader.Close();
  EXPECT_EQ(reader.GetRecordCount(), 20000);
  EXPECT_TRUE(reader.IsRecordCountKnown());
}

TEST(StreamedReader, CountThatFailsBesideTheReadingFailsWhenItComesIn) {
  TempDir dir;
  // the text ends inside a document type declaration: read whole, the file does not open
  const std::string path = dir.Write("items.xml", Items(2000) + "<!DOCTYPE feed [\n<!ELEMENT feed (");
  TXmlReader whole;
  whole.SetRecordPath("<feed>|<item>");
  whole.SetFileName(path);
  std::string openFailure;
  try {
    whole.Open();
  } catch (const std::exception& e) {
    openFailure = e.what();
  }
  ASSERT_FALSE(openFailure.empty());
  for (const TXmlStreamSizes& sizes : {TXmlStreamSizes{64, 4096}, kCountedBeside}) {
    TXmlReader reader;
    SetUpItemsReader(reader, path, sizes);
    if (sizes.countBesideBytes > 0) {
      // counted first: the file fails to open, as when read whole
      EXPECT_THROW(reader.Open(), std::exception);
      continue;
    }
    // the count's failure comes in with Open or later, as soon as the count has it
    std::string failure;
    try {
      reader.Open();
      reader.GetRecordCount();
    } catch (const std::exception& e) {
      failure = e.what();
    }
    EXPECT_EQ(failure, openFailure);
  }
}

// The kilobytes of the process's resident memory: now, or at its peak since the last reset.
int64_t ResidentKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field)) return std::stoll(line.substr(std::strlen(field)));
  return -1;
}

TEST(StreamedReader, HoldsNothingThatStandsBetweenRecords) {
  // The peak is measured from here on, where the system lets it be reset.
  if (!(std::ofstream("/proc/self/clear_refs") << "5")) GTEST_SKIP() << "the memory peak cannot be reset";
  constexpr size_t kBetween = size_t(48) << 20;
  TempDir dir;
  std::string xml = "<feed>\n" + std::string(kBetween, ' ') + "<item><v>1</v></item>\n<!--";
  xml.append(kBetween, 'c');
  xml += "-->\n<item><v>2</v></item><![CDATA[";
  xml.append(kBetween, 'd');
  xml += "]]><item><v>3</v></item>\n<?pi ";
  xml.append(kBetween / 4, 'e');
  xml += "?></feed>\n";
  const std::string path = dir.Write("spaced.xml", xml);
  xml = std::string();
  TXmlReader reader;
  SetUpItemsReader(reader, path, {});
  std::ofstream("/proc/self/clear_refs") << "5";
  const int64_t before = ResidentKilobytes("VmRSS:");
  reader.Open();
  std::vector<std::string> values;
  reader.GotoIndex(1);
  while (reader.HasNext() && reader.GetRecNo() <= reader.GetRecordCount()) {
    values.push_back(reader.GetValue(0));
    reader.Next();
  }
  reader.Close();
  EXPECT_EQ(values, (std::vector<std::string>{"1", "2", "3"}));
  const int64_t grown = ResidentKilobytes("VmHWM:") - before;
  // A reader that held what stands between the records grew by over twice kBetween (about
  // 105 MB). The address sanitizer keeps freed blocks in its quarantine, so its bound is twice
  // as loose and still far below that.
#ifdef __SANITIZE_ADDRESS__
  constexpr int64_t kAllowed = 2 * static_cast<int64_t>(kBetween / 1024);
#else
  constexpr int64_t kAllowed = static_cast<int64_t>(kBetween / 1024);
#endif
  EXPECT_LT(grown, kAllowed) << "KiB held while reading";
}

}  // namespace
}  // namespace pentra
