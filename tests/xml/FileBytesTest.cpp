// A source file's content as the readers take it: a compressed file unpacks to its original
// bytes whatever its name, members written one after the other read as one content, and
// compressed data that fails is an error naming the byte of the file where it fails, raised
// only after the content before it has been read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "CompressedCopy.h"
#include "TempDir.h"
#include "xml/FileBytes.h"

namespace pentra {
namespace {

using testing::CompressionTool;
using testing::CompressionTools;
using testing::TempDir;
using ::testing::HasSubstr;

// Text of XML-like lines with random words: compresses well but not to nothing.
std::string SampleText(size_t bytes, unsigned seed) {
  std::mt19937 random(seed);
  std::string text = "<?xml version=\"1.0\"?>\n<r>\n";
  while (text.size() < bytes)
    text += "  <row id=\"" + std::to_string(random()) + "\"><v>" + std::to_string(random() % 1000) + "</v></row>\n";
  return text + "</r>\n";
}

struct ReadResult {
  std::string content;
  std::string error;  // the text of the TCompressedDataError that ended the reading
  int64_t offsetAtEnd = -1;
};

// Reads in small pieces, as a reader reads a block at a time.
ReadResult ReadThrough(const std::string& path, size_t piece = 65536) {
  TFileBytes file(path);
  ReadResult result;
  std::string buffer(piece, '\0');
  try {
    while (const size_t got = file.Read(buffer.data(), piece)) result.content.append(buffer, 0, got);
    result.offsetAtEnd = file.FileOffset();
  } catch (const TCompressedDataError& error) {
    result.error = error.what();
  }
  return result;
}

TEST(FileBytes, EachFormUnpacksToTheOriginalWhateverTheFileIsNamed) {
  TempDir dir;
  const std::string text = SampleText(3 << 19, 1);  // several blocks of input and output
  EXPECT_EQ(TFileBytes(dir.Write("plain.xml.gz", text)).Compression(), TCompression::None);
  EXPECT_EQ(ReadThrough(dir.Path("plain.xml.gz")).content, text);
  for (const CompressionTool& tool : CompressionTools()) {
    SCOPED_TRACE(tool.name);
    const std::string packed = testing::Compressed(dir, tool, text);
    const std::string path = dir.Write("feed.xml", packed);  // the name says nothing
    EXPECT_STREQ(CompressionName(TFileBytes(path).Compression()), tool.name.c_str());
    const ReadResult read = ReadThrough(path);
    EXPECT_EQ(read.error, "");
    EXPECT_TRUE(read.content == text);
    EXPECT_EQ(read.offsetAtEnd, static_cast<int64_t>(packed.size()));
  }
}

TEST(FileBytes, MembersOneAfterTheOtherReadAsOneContentAndZeroPaddingIsNone) {
  TempDir dir;
  const std::string first = SampleText(300000, 2), second = SampleText(1000, 3);
  for (const CompressionTool& tool : CompressionTools()) {
    SCOPED_TRACE(tool.name);
    const std::string members = testing::Compressed(dir, tool, first) + testing::Compressed(dir, tool, second);
    EXPECT_TRUE(ReadThrough(dir.Write("members", members)).content == first + second);
    const ReadResult padded = ReadThrough(dir.Write("padded", members + std::string(512, '\0')));
    EXPECT_EQ(padded.error, "");
    EXPECT_TRUE(padded.content == first + second);
  }
}

TEST(FileBytes, DataThatFailsNamesTheByteAfterTheContentBeforeIt) {
  TempDir dir;
  const std::string text = SampleText(1 << 20, 4);
  for (const CompressionTool& tool : CompressionTools()) {
    SCOPED_TRACE(tool.name);
    const std::string packed = testing::Compressed(dir, tool, text);
    const std::string form = "its " + tool.name + " data ";

    const std::string most = packed.substr(0, packed.size() - packed.size() / 10);
    const ReadResult cut = ReadThrough(dir.Write("cut", most));
    EXPECT_EQ(cut.error, form + "is cut off: the file ends inside it, at byte " + std::to_string(most.size()));
    EXPECT_GT(cut.content.size(), text.size() / 2);  // what the data holds is read first
    EXPECT_TRUE(text.starts_with(cut.content));

    const ReadResult trailing = ReadThrough(dir.Write("trailing", packed + "garbage\n"));
    EXPECT_EQ(trailing.error, form + "ends at byte " + std::to_string(packed.size()) +
                                  ", and the 8 bytes after it are no " + tool.name + " data");
    EXPECT_TRUE(trailing.content == text);

    std::string damaged = packed;
    for (size_t i = packed.size() / 2; i < packed.size() / 2 + 64; ++i) damaged[i] = static_cast<char>(~damaged[i]);
    const ReadResult broken = ReadThrough(dir.Write("damaged", damaged));
    EXPECT_THAT(broken.error, HasSubstr(form + "is damaged at byte "));
  }
}

TEST(FileBytes, CompressionIsKnownByItsSignatureAlone) {
  EXPECT_EQ(CompressionOf("\x1F\x8B\x08"), TCompression::Gzip);
  EXPECT_EQ(CompressionOf("\x28\xB5\x2F\xFD"), TCompression::Zstd);
  EXPECT_EQ(CompressionOf(std::string_view("\xFD" "7zXZ\0", 6)), TCompression::Xz);
  EXPECT_EQ(CompressionOf("BZh91AY&SY"), TCompression::Bzip2);
  EXPECT_EQ(CompressionOf("BZh9 words"), TCompression::None);  // text that starts like bzip2
  EXPECT_EQ(CompressionOf("<?xml"), TCompression::None);
  EXPECT_EQ(CompressionOf(""), TCompression::None);
}

}  // namespace
}  // namespace pentra
