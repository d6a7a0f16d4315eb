/*
 * Tests the text helpers with worked inputs: splitting, text before, after and between markers,
 * last-character helpers that count in characters, padding, flattening of line breaks, shortening,
 * hex output, case folding beyond ASCII, and cutting log excerpts.
 */
#include <gtest/gtest.h>

#include "app/TextUtils.h"

namespace pentra {
namespace {

using List = std::vector<std::string>;

TEST(TextUtilsTest, SplitKeepsEmptyPartsAndTrimsOnlyTheWhole) {
  EXPECT_EQ(Split("a,,b", ','), (List{"a", "", "b"}));
  EXPECT_EQ(Split("", ','), (List{""}));
  // Only the whole text is trimmed, never the parts: "  a , b  " gives "a " and " b". Empty text
  // gives one empty part, and a trailing separator gives a trailing empty part.
  EXPECT_EQ(Split("  a , b  ", ','), (List{"a ", " b"}));
  EXPECT_EQ(Split("a|", '|'), (List{"a", ""}));
  EXPECT_EQ(Split("abc", '|'), (List{"abc"}));
}

TEST(TextUtilsTest, MarkerFunctions) {
  struct Case {
    std::string text, marker, before, after;
  };
  // Both helpers use the first marker and return "" when it is missing. A leading marker gives an
  // empty Before.
  const Case cases[] = {
      {"key=value=x", "=", "key", "value=x"},
      {"no marker", "=", "", ""},
      {"=lead", "=", "", "lead"},
      {"a::b", "::", "a", "b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Before(c.text, c.marker), c.before) << c.text;
    EXPECT_EQ(After(c.text, c.marker), c.after) << c.text;
  }
  EXPECT_EQ(Between("Version: <1.2> end", "<", ">"), "1.2");
  EXPECT_EQ(Between("no open >", "<", ">"), "");
}

TEST(TextUtilsTest, LastCharacterFunctions) {
  EXPECT_EQ(LastPosition("a/b/c", '/'), 4);
  EXPECT_EQ(LastPosition("abc", '/'), -1);
  // Positions are zero-based and count characters: the two-byte character counts once, so '/' is
  // at 2.
  EXPECT_EQ(LastPosition("\xC3\xA4/x", '/'), 2);  // counted in characters
  EXPECT_EQ(AfterLast("dir/sub/file.xml", '/'), "file.xml");
  EXPECT_EQ(AfterLast("file.xml", '/'), "file.xml");
  EXPECT_EQ(AfterLast("dir/", '/'), "");
  EXPECT_EQ(DropTrailing("path/", '/'), "path");
  EXPECT_EQ(DropTrailing("path", '/'), "path");
  EXPECT_EQ(DropTrailing("", '/'), "");
  EXPECT_EQ(DropLast("a, b, ", 2), "a, b");
  // Dropping more characters than the text holds gives empty text, and a two-byte character is
  // dropped whole.
  EXPECT_EQ(DropLast("ab", 5), "");
  EXPECT_EQ(DropLast("x\xC3\xA4", 1), "x");
}

TEST(TextUtilsTest, PadLeftAndFlatten) {
  EXPECT_EQ(PadLeft("7", 3, '0'), "007");
  EXPECT_EQ(PadLeft("1234", 3, '0'), "1234");
  // The two-byte character has width 1, so one space pads it to 2.
  EXPECT_EQ(PadLeft("\xC3\xA4", 2, ' '), " \xC3\xA4");
  // Each CR and LF becomes one space, so "\r\n" turns into two spaces.
  EXPECT_EQ(FlattenLineBreaks("a\r\nb\nc\r"), "a  b c ");
}

TEST(TextUtilsTest, ShortenKeepsHeadAndTail) {
  const std::string query = std::string(40, 'h') + std::string(240, 'm') + std::string(20, 't');
  // 300 characters exceed 256, so the result is 40 head characters, the 12-character marker "
  // ......   " and 20 tail characters: 72 in all.
  const std::string shortened = Shorten(query, 256, 40, 20);
  EXPECT_EQ(shortened, std::string(40, 'h') + "   ......   " + std::string(20, 't'));
  EXPECT_EQ(shortened.size(), 72u);
  // Text at exactly the limit is left as it is.
  EXPECT_EQ(Shorten(std::string(256, 'x'), 256, 40, 20), std::string(256, 'x'));
}

// Each byte becomes two upper-case hex digits, zero included.
TEST(TextUtilsTest, BytesAsHex) { EXPECT_EQ(BytesAsHex(std::string("\x00\x1f\xab", 3)), "001FAB"); }

TEST(TextUtilsTest, CaseFoldingCoversNonAsciiLetters) {
  // The capital sharp s takes three bytes and the small one two, so the match does not rest on
  // byte length.
  EXPECT_TRUE(SameText("Straße", "STRAẞE"));
  EXPECT_TRUE(SameText("ÄÖÜ", "äöü"));
  EXPECT_TRUE(SameText("ΣΟΦΊΑ", "σοφία"));
  EXPECT_TRUE(SameText("МОСКВА", "москва"));
  EXPECT_TRUE(SameText("ŁÓDŹ", "łódź"));
  EXPECT_FALSE(SameText("abc", "abcd"));
  EXPECT_TRUE(StartsWithText("Auto Detect", "AUTO"));
  EXPECT_TRUE(ContainsText("SQLite3 provider", "sqlite"));
  EXPECT_FALSE(ContainsText("MySQL", "sqlite"));
}

TEST(TextUtilsTest, HelpersOnTexts) {
  EXPECT_EQ(Trim("\t a b \r\n"), "a b");
  EXPECT_EQ(ReplaceAll("a.exe.exe", ".exe", ""), "a");
  EXPECT_EQ(Join({"a", "b", ""}, "|"), "a|b|");
  // One ASCII, one two-byte and one four-byte character make 3.
  EXPECT_EQ(CodePointCount("a\xC3\xA4\xF0\x9F\x98\x80"), 3u);
}

TEST(TextUtilsTest, LogExcerptCutsHugeValuesAtAWholeCharacter) {
  EXPECT_EQ(LogExcerpt("short"), "short");
  const std::string exact(4096, 'x');
  // Text of exactly 4096 bytes is kept whole.
  EXPECT_EQ(LogExcerpt(exact), exact);
  const std::string huge = std::string(4095, 'a') + "\u00e9" + std::string(10000, 'b');  // e-acute spans the cut
  // The 4096-byte cut would fall inside the two-byte é, so it stops after the 4095 a's. The count
  // 14096 is 4095 + 1 + 10000 characters.
  EXPECT_EQ(LogExcerpt(huge), std::string(4095, 'a') + " ... (14096 characters in all)");
}

}  // namespace
}  // namespace pentra
