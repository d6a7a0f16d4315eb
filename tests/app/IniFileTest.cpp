/*
 * Checks TIniFile on a hand-written fixture and on files it creates. It covers case-insensitive
 * lookups of trimmed, unquoted values, integer and boolean parsing, edits written in place by
 * UpdateFile, value length limits, flattening of line breaks, keeping the byte-order mark and file
 * mode, and the error when the file cannot be written. Each test copies the fixture into its own
 * folder, so edits never touch the original.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "TempDir.h"
#include "app/IniFile.h"

namespace pentra {
namespace {

using testing::TempDir;

class IniFileTest : public ::testing::Test {
protected:
  // std::filesystem::copy_file fails when the target exists, so a test calls this only once.
  std::string CopyFixture() {
    const std::string path = folder.Path("session.ini");
    std::filesystem::copy_file(std::string(PENTRA_FIXTURES) + "/session.ini", path);
    return path;
  }
  TempDir folder;
};

TEST_F(IniFileTest, ReadsTrimmedUnquotedValuesIgnoringCase) {
  const TIniFile ini(CopyFixture());
  EXPECT_EQ(ini.ReadString("load", "SOURCEFILE"), "/data/orders.xml");
  EXPECT_EQ(ini.ReadString("Load", "RecordPath"), "<orders>|<order>");
  EXPECT_EQ(ini.ReadString("TargetDB", "sqlite_database"), "/data/out.db");
  EXPECT_EQ(ini.ReadString("Load", "Missing", "dflt"), "dflt");
  EXPECT_EQ(ini.ReadString("Nowhere", "TableName", "dflt"), "dflt");
  // Section and key names come back as the file spells them, in file order.
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Load", "TargetDB"}));
  EXPECT_EQ(ini.ReadSection("LOAD"), (std::vector<std::string>{"SourceFile", "RecordPath", "TableName"}));
  EXPECT_TRUE(ini.ValueExists("targetdb", "SQLITE_UNICODE"));
  EXPECT_FALSE(ini.SectionExists("Other"));
}

TEST_F(IniFileTest, IntegersAndBooleans) {
  TIniFile ini(folder.Path("n.ini"));
  ini.WriteString("S", "Number", " 42 ");
  ini.WriteString("S", "Hex", "0x1F");
  ini.WriteString("S", "Text", "12ab");
  ini.WriteBool("S", "Flag", true);
  // " 42 " is trimmed, "0x1F" reads as hex 31, and "12ab" is not a whole number, so the default 7
  // is returned.
  EXPECT_EQ(ini.ReadInteger("S", "Number", 7), 42);
  EXPECT_EQ(ini.ReadInteger("S", "Hex", 7), 31);
  EXPECT_EQ(ini.ReadInteger("S", "Text", 7), 7);
  EXPECT_EQ(ini.ReadInteger("S", "Missing", -1), -1);
  EXPECT_TRUE(ini.ReadBool("S", "Flag"));
  // WriteBool stores true as "1".
  EXPECT_EQ(ini.ReadString("S", "Flag"), "1");
  ini.WriteBool("S", "Flag", false);
  EXPECT_FALSE(ini.ReadBool("S", "Flag", true));
  EXPECT_TRUE(ini.ReadBool("S", "Missing", true));
}

TEST_F(IniFileTest, EditsInPlaceKeepingEveryOtherLine) {
  const std::string path = CopyFixture();
  TIniFile ini(path);
  ini.WriteString("LOAD", "tablename", "sales");  // replaces the line where it stands
  ini.WriteString("Load", "ErrorsToAllow", "50");  // new key: after the section's last key
  ini.WriteString("Fields", "Count", "2");         // new section at the end
  ini.UpdateFile();
  // Untouched lines keep their spacing, quotes and comments, while the whole file is written back
  // with CRLF. tablename replaces its line in the caller's case. ErrorsToAllow follows the
  // section's last key, ahead of the blank line. Fields is appended after a blank line.
  EXPECT_EQ(folder.Read("session.ini"),
            "; a session written by hand\r\n"
            "[Load]\r\n"
            "SourceFile = /data/orders.xml \r\n"
            "RecordPath=\"<orders>|<order>\"\r\n"
            "\r\n"
            "; keep this comment\r\n"
            "tablename=sales\r\n"
            "ErrorsToAllow=50\r\n"
            "\r\n"
            "[TargetDB]\r\n"
            "sqlite_database='/data/out.db'\r\n"
            "sqlite_unicode=1\r\n"
            "\r\n"
            "[Fields]\r\n"
            "Count=2\r\n");
  EXPECT_EQ(ini.ReadSection("Load"),
            (std::vector<std::string>{"SourceFile", "RecordPath", "tablename", "ErrorsToAllow"}));
}

TEST_F(IniFileTest, DeletesKeysAndSections) {
  const std::string path = CopyFixture();
  TIniFile ini(path);
  // Both calls match names case-insensitively, and reads see their effect before any UpdateFile.
  ini.DeleteKey("load", "RecordPath");
  ini.EraseSection("targetdb");
  EXPECT_FALSE(ini.ValueExists("Load", "RecordPath"));
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Load"}));
  EXPECT_EQ(ini.ReadString("Load", "TableName"), "orders");
}

TEST_F(IniFileTest, LongValuesAreCutExactlyAtTheLimit) {
  const std::string path = folder.Path("long.ini");
  TIniFile writer(path);
  writer.WriteString("S", "Plain", std::string(3000, 'p'));
  writer.WriteString("S", "Long", std::string(400000, 'l'));
  writer.WriteString("S", "Wide", std::string(2047, 'w') + "\xC3\xA4\xC3\xA4");
  writer.UpdateFile();
  const TIniFile plain(path);
  const TIniFile longReader(path, TIniFile::kLongValueLength);
  // The default limit cuts 3000 characters to 2047. The long limit cuts 400000 to 307200.
  EXPECT_EQ(plain.ReadString("S", "Plain"), std::string(2047, 'p'));
  EXPECT_EQ(longReader.ReadString("S", "Plain"), std::string(3000, 'p'));
  EXPECT_EQ(longReader.ReadString("S", "Long"), std::string(307200, 'l'));
  // The cut falls after 2047 characters, so the two-byte characters that follow are dropped whole.
  EXPECT_EQ(plain.ReadString("S", "Wide"), std::string(2047, 'w'));  // counted in characters
  EXPECT_EQ(longReader.ReadString("S", "Wide"), std::string(2047, 'w') + "\xC3\xA4\xC3\xA4");
}

TEST_F(IniFileTest, LineBreaksInValuesCannotStartNewKeys) {
  TIniFile ini(folder.Path("x.ini"));
  ini.WriteString("S", "Name", "a\r\n[Other]\nInjected=1");
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"S"}));
  // CR and LF each become a space, so "[Other]" stays inside the value and no section named Other
  // appears.
  EXPECT_EQ(ini.ReadString("S", "Name"), "a  [Other] Injected=1");
}

TEST_F(IniFileTest, RewriteKeepsByteOrderMarkAndPermissions) {
  const std::string path = folder.Write("bom.ini", "\xEF\xBB\xBF[S]\nA=1\n");
  ::chmod(path.c_str(), 0600);
  TIniFile ini(path);
  EXPECT_EQ(ini.ReadString("S", "A"), "1");
  ini.WriteString("S", "B", "2");
  ini.UpdateFile();
  // The mark survives the rewrite and the LF line ends come out as CRLF.
  EXPECT_EQ(folder.Read("bom.ini"), "\xEF\xBB\xBF[S]\r\nA=1\r\nB=2\r\n");
  struct stat info {};
  ::stat(path.c_str(), &info);
  // The rewrite keeps the file's 0600 mode.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(IniFileTest, WritingToAnUnwritablePlaceFails) {
  TIniFile ini(folder.Path("no/such/folder/x.ini"));
  // Reads fall back to the default when the file's folder is missing, and the write is held in
  // memory until UpdateFile throws.
  EXPECT_EQ(ini.ReadString("S", "A", "d"), "d");
  ini.WriteString("S", "A", "1");
  EXPECT_ANY_THROW(ini.UpdateFile());
}

}  // namespace
}  // namespace pentra
