/*
 * Covers how encoding names map to code pages and how each page's decoder turns bytes into UTF-8.
 * It also checks what the document does when a declared page has no decoder, and how UTF-16
 * surrogates are handled. Finally it tests both ways the root element's name is sniffed: from
 * text, and from a file, where the byte order is detected and only the first hundred lines are
 * read.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "XmlTestSupport.h"
#include "xml/CodePages.h"
#include "xml/XmlDocument.h"

namespace pentra {
namespace {

TEST(XmlCodePages, TableLookup) {
  // Pins the size of the table, so any added or removed entry changes this count.
  EXPECT_EQ(CodepageTable().size(), 143u);
  // Name matching ignores case. An empty or unknown name falls back to 65001, the same page as
  // utf-8.
  const std::pair<const char*, int> cases[] = {
      {"iso-8859-1", 28591}, {"ISO-8859-1", 28591}, {"Iso-8859-1", 28591}, {"windows-1251", 1251},
      {"utf-16", 1200},      {"unicodeFFFE", 1201}, {"euc-jp", 20932},     // EUC-JP 20932 comes first
      {"iso-2022-jp", 50220}, {"x-mac-cyrillic", 10007}, {"utf-8", 65001}, {"", 65001},
      {"no-such-encoding", 65001}, {"IBM01149", 1149}, {"iso-8859-15", 28605},
  };
  for (const auto& [name, codePage] : cases) EXPECT_EQ(CodePageOfEncoding(name), codePage) << name;
}

TEST(XmlCodePages, DecodesSingleAndMultiByteText) {
  struct TCase {
    int codePage;
    std::string bytes;
    std::string text;
  };
  // Each decoder writes UTF-8 into out, which is compared whole. A lead byte with no trail byte at
  // the end gives U+FFFD instead of being dropped.
  const TCase cases[] = {
      {1251, "A\xC0\xFF", "A\u0410\u044f"},
      {932, "\x93\xfa\x96\x7b", "\u65e5\u672c"},  // shift_jis: 日本
      {932, "a\x81", "a\uFFFD"},                   // a lead byte cut by the end
      {50220, "\x1b$BF|K\\\x1b(B!", "\u65e5\u672c!"},  // iso-2022-jp: shifted by escape sequences
      {1255, "\xf9\xd1", "\u05e9\u05c1"},           // SHIN, then SHIN DOT: two characters, not one
  };
  for (const TCase& c : cases) {
    // A page with no decoder gives nullptr, checked at the end. ASSERT_NE stops the whole test at
    // the first page that lacks one.
    const TCodePageDecoder* decoder = CodePageDecoder(c.codePage);
    ASSERT_NE(decoder, nullptr) << c.codePage;
    std::string out;
    decoder->Decode(c.bytes, out);
    EXPECT_EQ(out, c.text) << c.codePage;
  }
  EXPECT_EQ(CodePageDecoder(57002), nullptr);  // ISCII: not convertible here
}

TEST(XmlCodePages, UnconvertiblePageIsReadAsUtf8WithAWarning) {
  TXmlDocument document;
  std::vector<std::string> warnings;
  document.SetOnDebugMessage([&](const TXmlDocument&, TXmlMessageLevel l, const std::string& t) {
    if (l == TXmlMessageLevel::Warn) warnings.push_back(t);
  });
  // The label names a page with no decoder, so the body is read as UTF-8. The é it holds passes
  // through unchanged, and exactly one warning names the page.
  document.LoadFromBytes("<?xml version=\"1.0\" encoding=\"x-iscii-de\"?><r>\u00e9</r>");
  EXPECT_EQ(document.Root().Value(), "\u00e9");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "codepage 57002 cannot be converted, read as utf-8");
}

TEST(XmlEncoding, SurrogatePairsAndLoneHalvesInUtf16) {
  std::string le = std::string("\xFF\xFE", 2);
  // Builds UTF-16LE by hand: the FF FE byte order mark, then each code unit low byte first.
  // U+1F600 becomes a surrogate pair, while \xD800 is a high half followed by x instead of a low
  // half.
  for (char16_t u : std::u16string(u"<r>\U0001F600\xD800x</r>")) le += char(u & 0xFF), le += char(u >> 8);
  TXmlDocument document;
  document.LoadFromBytes(le);
  // The pair joins into one four-byte UTF-8 character, the lone half becomes U+FFFD, and the x
  // after it is kept.
  EXPECT_EQ(document.Root().Value(), "\U0001F600\uFFFDx");
}

struct TSniffCase {
  const char* text;
  const char* name;
};

TEST(XmlSniffRootName, TextRules) {
  const TSniffCase cases[] = {
      {"", ""},
      {"<root/>", "root"},
      {"<?xml version=\"1.0\"?>\n<orders>", "orders"},
      {"  <?xml version='1.0'?><!-- a --> <!-- b -->\n<a b='1'>", "a"},
      {"<!DOCTYPE html [ <!ENTITY x '>'> ]>\n<html lang='en'>", "html"},
      {"<!DOCTYPE note SYSTEM \"n.dtd\">\n<!-- c -->\n<note>", "note"},
      {"<root\r\n  xmlns='x'>", "root"},
      {"<root\txmlns='x'>", "root"},
      {"<ns:item>x</ns:item>", "ns:item"},
      {"<a", "a"},
      {"<?XML version='1.0'?><r>", "?XML"},  // the declaration test is case-sensitive
      {"no markup at all", ""},
  };
  // The sniff skips a declaration, comments and a document type, even one whose quoted entity
  // holds '>'. A name ends at a blank, tab, CR, '/' or '>', and text that ends inside the tag
  // still yields the name.
  for (const TSniffCase& c : cases) EXPECT_EQ(SniffRootNameInText(c.text), c.name) << c.text;
}

TEST(XmlSniffRootName, FilesByByteOrderAndFirstHundredLines) {
  using xmltest::Fixture;
  EXPECT_EQ(SniffRootName(Fixture("utf16le_bom.xml")), "r");
  EXPECT_EQ(SniffRootName(Fixture("utf16be_nobom.xml")), "r");
  EXPECT_EQ(SniffRootName(Fixture("utf16le_nobom.xml")), "r");
  EXPECT_EQ(SniffRootName(Fixture("doctype_subset.xml")), "note");

  std::string path = ::testing::TempDir() + "sniff_lines.xml";
  auto write = [&](int blankLines) {
    std::ofstream out(path, std::ios::binary);
    out << "\xEF\xBB\xBF<!--\n";
    for (int i = 0; i < blankLines; ++i) out << "\n";
    out << "--><late/>\n";
  };
  write(98);  // the end of the comment stands on line 100
  EXPECT_EQ(SniffRootName(path), "late");
  write(99);  // line 101: beyond what is read
  // When the root lies past the lines read, the sniff gives an empty name rather than an error.
  EXPECT_EQ(SniffRootName(path), "");
}

}  // namespace
}  // namespace pentra
