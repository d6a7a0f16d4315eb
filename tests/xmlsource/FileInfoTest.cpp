// Line counts, size texts and the content sample of the file log.
#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"
#include "app/DebugHelper.h"
#include "xmlsource/FileInfoLog.h"
#include "xmlsource/LineCount.h"

namespace pentra {
namespace {

std::string Utf16(std::string_view ascii, bool bigEndian) {
  std::string bytes;
  for (char c : ascii) {
    bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  }
  return bytes;
}

TEST(LineCount, CountsLineFeedsOfEachEncoding) {
  struct Case {
    const char* name;
    std::string bytes;
    int64_t lines;
  };
  const std::vector<Case> cases = {
      {"final line feed", "a\nb\nc\n", 3},
      {"last line without line feed", "a\nb\nc", 3},
      {"CR LF", "a\r\nb\r\n", 2},
      {"one line", "<r/>", 1},
      {"UTF-16 LE with mark", "\xFF\xFE" + Utf16("a\nb\nc", false), 3},
      {"UTF-16 BE with mark", "\xFE\xFF" + Utf16("a\nb\n", true), 2},
      {"UTF-16 LE by zero bytes", Utf16("<r>\n</r>\n", false), 2},
      // U+0A0A is no line feed in UTF-16, though both its bytes are 0x0A.
      {"UTF-16 LE unit 0A0A", "\xFF\xFE" + std::string("\x0A\x0A", 2) + Utf16("\n", false), 1},
  };
  testing::TempDir dir;
  int n = 0;
  for (const Case& c : cases) {
    const std::string path = dir.Write("lines" + std::to_string(++n) + ".txt", c.bytes);
    EXPECT_EQ(CountFileLines(path), c.lines) << c.name;
  }
}

TEST(LineCount, CacheCountsAgainWhenTheFileChanges) {
  testing::TempDir dir;
  const std::string path = dir.Write("a.txt", "1\n2\n");
  EXPECT_EQ(CachedLineCount(path), 2);
  dir.Write("a.txt", "1\n2\n3\n4\n");
  EXPECT_EQ(CachedLineCount(path), 4);
}

TEST(FileInfo, SizeText) {
  EXPECT_EQ(FileSizeText(0), "0 Bytes");
  EXPECT_EQ(FileSizeText(1023), "1023 Bytes");
  EXPECT_EQ(FileSizeText(1536), "1.500 KB");
  EXPECT_EQ(FileSizeText(1048575), "1023.999 KB");
  EXPECT_EQ(FileSizeText(2097152), "2.000 MB");
  EXPECT_EQ(FileSizeText(1073741824), "   1.000 GB");
}

std::string NumberedLines(int count, const std::string& end = "\n") {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "  \t" + end;
  return text;
}

std::string SampleLines(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

TEST(FileInfo, ContentSample) {
  testing::TempDir dir;
  const std::string separator = "\r\n\r\n...\r\n\r\n\r\n";

  const std::string shortFile = dir.Write("short.txt", NumberedLines(100));
  EXPECT_EQ(FileContentSample(shortFile, 100), SampleLines(1, 100));

  const std::string longFile = dir.Write("long.txt", NumberedLines(250, "\r\n"));
  EXPECT_EQ(FileContentSample(longFile, 250),
            SampleLines(1, 80) + separator + SampleLines(231, 250));

  const std::string utf16 =
      dir.Write("utf16.xml", "\xFF\xFE" + Utf16(NumberedLines(150), false));
  EXPECT_EQ(FileContentSample(utf16, 150),
            SampleLines(1, 80) + separator + SampleLines(131, 150));

  // Long lines: the first 100 lines come from further in than a first small read reaches.
  std::string longLines, expected;
  for (int i = 1; i <= 120; ++i) {
    const std::string line = std::to_string(i) + std::string(1500, 'x');
    longLines += line + "\n";
    if (i <= 80 || i > 100) expected += line + "\r\n";
    if (i == 80) expected += separator;
  }
  EXPECT_EQ(FileContentSample(dir.Write("longlines.txt", longLines), 120), expected);

  const std::string wide = dir.Write("wide.xml", "<r>" + std::string(200000, 'x') + "</r>\n");
  EXPECT_EQ(FileContentSample(wide, 1), "<r>" + std::string(99997, 'x') + separator);
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The text file of an XML feed as its lines: declaration, root start tag, one line per
// record, root end tag.
std::vector<std::string> FeedLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The feed with its records repeated copies times.
std::string Repeated(const std::vector<std::string>& lines, int copies) {
  std::string bytes = lines[0] + "\n" + lines[1] + "\n";
  for (int i = 0; i < copies; ++i)
    for (size_t record = 2; record + 1 < lines.size(); ++record) bytes += lines[record] + "\n";
  return bytes + lines.back() + "\n";
}

// A file in the code page its declaration names shows in the sample the text the reader
// reads from it: that of its UTF-8 master, line for line after the declaration, in the
// lines of the head and in those of the tail.
TEST(FileInfo, SampleOfACodePageFileIsTheTextTheReaderReads) {
  const std::string texts = std::string(PENTRA_SOURCE_DIR) + "/tests/xml/fixtures/text/";
  const std::pair<const char*, const char*> twins[] = {
      {"hebrew-windows-1255.xml", "hebrew-utf-8.xml"},
      {"vietnamese-windows-1258.xml", "vietnamese-utf-8.xml"},
      {"russian-IBM866.xml", "russian-utf-8.xml"},
      {"russian-MacCyrillic.xml", "russian-utf-8.xml"},
      {"thai-tis-620.xml", "thai-utf-8.xml"},
  };
  testing::TempDir dir;
  for (const auto& [encoded, master] : twins) {
    for (int copies : {1, 40}) {  // 40 copies: more than 100 lines, the last 20 from the tail
      SCOPED_TRACE(std::string(encoded) + " x" + std::to_string(copies));
      const std::string file = dir.Write("encoded.xml", Repeated(FeedLines(texts + encoded), copies));
      const std::string twin = dir.Write("master.xml", Repeated(FeedLines(texts + master), copies));
      std::string sample = FileContentSample(file, CountFileLines(file));
      std::string expected = FileContentSample(twin, CountFileLines(twin));
      ASSERT_EQ(CountFileLines(file) > 100, copies > 1);
      // the declarations differ in the encoding they name
      sample.erase(0, sample.find("\r\n"));
      expected.erase(0, expected.find("\r\n"));
      EXPECT_EQ(sample, expected);
    }
  }
}

TEST(FileInfo, FileIsDescribedOnceUntilTheDebugLogIsCleared) {
  testing::TempDir dir;
  const std::string path = dir.Write("described.xml", "<r>\n<v>1</v>\n</r>\n");
  TDebugHelper& debug = TDebugHelper::Instance();
  debug.Clear();
  LogFileInfo(path, 3);
  LogFileInfo(path, 3);
  const std::string log = debug.DebugLog().GetText();
  EXPECT_EQ(Occurrences(log, path), 1u);
  EXPECT_EQ(Occurrences(log, "18 Bytes"), 1u);
  EXPECT_EQ(Occurrences(log, "3 lines"), 1u);
  EXPECT_EQ(Occurrences(log, "<v>1</v>\r\n"), 1u);

  debug.Clear();
  LogFileInfo(path, 3);
  EXPECT_EQ(Occurrences(debug.DebugLog().GetText(), "3 lines"), 1u);
}

}  // namespace
}  // namespace pentra
