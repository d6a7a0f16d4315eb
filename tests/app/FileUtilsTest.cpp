/*
 * Tests the file helpers: encoding detection from a byte-order mark or from where zero bytes fall
 * in the opening bytes, decoding on load, appending lines and the write probe, folders taken from
 * XDG variables, and the version fallback. Each test writes its files into a TempDir.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "TempDir.h"
#include "app/Error.h"
#include "app/FileUtils.h"

namespace pentra {
namespace {

using testing::TempDir;

TEST(FileUtilsTest, EncodingDetection) {
  struct Case {
    std::string bytes, expected;
  };
  // Only a whole mark counts: a lone "\xFF" falls back to "UTF-8", as do plain text and an empty
  // file. With no mark, a zero byte before "<" means big endian and a zero byte after it means
  // little endian ("Unicode").
  const Case cases[] = {
      {"\xEF\xBB\xBF<a/>", "UTF-8"},
      {"\xFF\xFE<", "Unicode"},  // a 3-byte file with a little-endian mark
      {"\xFE\xFF\x00<", "Unicode Big Endian"},
      {"abc", "UTF-8"},
      {std::string("\x00<\x00?", 4), "Unicode Big Endian"},
      {std::string("<\x00?\x00", 4), "Unicode"},
      {"\xFF\xFE", "Unicode"},
      {"\xFF", "UTF-8"},
      {"", "UTF-8"},
  };
  TempDir folder;
  for (const auto& c : cases) {
    // Streaming the raw bytes names the failing case in the test output.
    EXPECT_EQ(DetectFileEncoding(folder.Write("f.txt", c.bytes)), c.expected) << c.bytes;
  }
  // BomName names "Ansi" for bytes that are no mark, whereas detection on a file falls back to
  // "UTF-8".
  EXPECT_EQ(BomName("\xEF\xBB\xBF"), "UTF-8");
  EXPECT_EQ(BomName("\xFF\xFE"), "Unicode");
  EXPECT_EQ(BomName("\xFE\xFF"), "Unicode Big Endian");
  EXPECT_EQ(BomName("ab"), "Ansi");
}

TEST(FileUtilsTest, LoadTextDecodesByByteOrderMark) {
  TempDir folder;
  EXPECT_EQ(LoadText(folder.Write("a", "\xEF\xBB\xBF\xC3\xA4")), "\xC3\xA4");
  // The UTF-16LE bytes hold U+00E4 and then the pair D83D DE00. The pair is one surrogate pair, so
  // it comes out as a single four-byte UTF-8 character rather than two.
  EXPECT_EQ(LoadText(folder.Write("b", std::string("\xFF\xFE\xE4\x00\x3D\xD8\x00\xDE", 8))),
            "\xC3\xA4\xF0\x9F\x98\x80");
  EXPECT_EQ(LoadText(folder.Write("c", std::string("\xFE\xFF\x00\x41", 4))), "A");
  EXPECT_EQ(LoadText(folder.Write("d", "plain")), "plain");
  // A file that does not exist raises Error rather than returning empty text.
  EXPECT_THROW(LoadText(folder.Path("missing")), Error);
}

TEST(FileUtilsTest, AppendLineAndTestWrite) {
  TempDir folder;
  AppendLine(folder.Path("log.txt"), "one");
  AppendLine(folder.Path("log.txt"), "two");
  EXPECT_EQ(folder.Read("log.txt"), "one\ntwo\n");
  // TestWrite returns an empty message on success, and it leaves the probed file holding only a
  // line end.
  EXPECT_EQ(TestWrite(folder.Path("log.txt")), "");
  EXPECT_EQ(folder.Read("log.txt"), "\n");
  // When the folders on the path do not exist, the message is not empty and nothing is thrown.
  EXPECT_NE(TestWrite(folder.Path("no/such/folder/x.txt")), "");
}

TEST(FileUtilsTest, FoldersFollowTheEnvironment) {
  TempDir folder;
  // The last argument 1 overwrites any value the machine already has.
  setenv("XDG_DATA_HOME", folder.Path("data").c_str(), 1);
  setenv("XDG_DOCUMENTS_DIR", folder.Path("docs").c_str(), 1);
  setenv("XDG_CONFIG_HOME", folder.Path("config").c_str(), 1);
  // The data folder gets "Pentravisor" appended and is created on the spot, which the next line
  // checks. ConfigHome returns the variable as it is.
  EXPECT_EQ(ApplicationDataFolder(), folder.Path("data/Pentravisor"));
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path("data/Pentravisor")));
  EXPECT_EQ(DocumentsFolder(), folder.Path("docs/Pentravisor"));
  EXPECT_EQ(ConfigHome(), folder.Path("config"));
  folder.Write("file", "x");
  // Pointing the data home at a regular file makes creating the "Pentravisor" folder beneath it
  // fail.
  setenv("XDG_DATA_HOME", folder.Path("file").c_str(), 1);
  try {
    ApplicationDataFolder();
    ADD_FAILURE() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(error.Message(), "Cannot create \"" + folder.Path("file/Pentravisor") + "\"");
  }
  // The variables are unset so that later tests in the same process read the machine's own
  // folders.
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_DOCUMENTS_DIR");
  unsetenv("XDG_CONFIG_HOME");
}

// A file that has no version resource gives the placeholder "x.x.x.x".
TEST(FileUtilsTest, FileVersionWithoutResource) { EXPECT_EQ(FileVersion("/bin/sh"), "x.x.x.x"); }

}  // namespace
}  // namespace pentra
