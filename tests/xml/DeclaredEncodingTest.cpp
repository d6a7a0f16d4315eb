// Encoding names the code-page table does not hold, and real text in the pages whose
// letters the system converter holds back (windows-1255, windows-1258) or does not know.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XmlTestSupport.h"
#include "xml/XmlDocument.h"

namespace pentra {
namespace {

using xmltest::TLoaded;

TEST(DeclaredEncoding, NamesOutsideTheTable) {
  struct TCase {
    const char* name;
    std::string body;
    const char* value;
    TXmlMessageLevel level;
    const char* message;
  };
  const TCase cases[] = {
      {"IBM866", "\x8f\xe0\xa8\xa2\xa5\xe2", "\u041f\u0440\u0438\u0432\u0435\u0442", TXmlMessageLevel::Info,
       "encoding \"IBM866\" is not in the codepage table, decoded by the system converter"},
      {"latin1", "caf\xe9", "caf\u00e9", TXmlMessageLevel::Info, "encoding \"latin1\" read as windows-1252, codepage 1252"},
      // a multi-byte encoding of the system converter, shifted by escape sequences
      {"ISO-2022-JP-2", "\x1b$BF|K\\\x1b(B", "\u65e5\u672c", TXmlMessageLevel::Info,
       "encoding \"ISO-2022-JP-2\" is not in the codepage table, decoded by the system converter"},
      // x-mac-cyrillic's table: CENT SIGN, where the system's MacCyrillic has GHE WITH UPTURN
      {"MacCyrillic", "\xa2\x80", "\u00a2\u0410", TXmlMessageLevel::Info,
       "encoding \"MacCyrillic\" is not in the codepage table, decoded as codepage 10007"},
      // windows-874's table: its quotation marks, which TIS-620 leaves undefined
      {"TIS-620", "\x93\xa1\x94", "\u201c\u0e01\u201d", TXmlMessageLevel::Info,
       "encoding \"TIS-620\" is not in the codepage table, decoded as codepage 874"},
      {"UTF-16LE", "caf\xc3\xa9", "caf\u00e9", TXmlMessageLevel::Warn,
       "encoding \"UTF-16LE\" cannot hold this 8-bit text, read as utf-8"},
      {"no-such-encoding", "caf\xc3\xa9", "caf\u00e9", TXmlMessageLevel::Warn, "unknown encoding"},
      // converter options are no name
      {"latin1//IGNORE", "caf\xc3\xa9", "caf\u00e9", TXmlMessageLevel::Warn, "unknown encoding"},
  };
  for (const TCase& c : cases) {
    TXmlDocument document;
    std::vector<TXmlMessage> messages;
    document.SetOnDebugMessage([&](const TXmlDocument&, TXmlMessageLevel level, const std::string& text) {
      if (!text.starts_with("declaration with encoding")) messages.push_back({level, text});
    });
    document.LoadFromBytes("<?xml version=\"1.0\" encoding=\"" + std::string(c.name) + "\"?><r>" + c.body + "</r>");
    EXPECT_EQ(document.Root().Value(), c.value) << c.name;
    ASSERT_EQ(messages.size(), 1u) << c.name;
    EXPECT_EQ(messages[0].level, c.level) << c.name;
    EXPECT_EQ(messages[0].text, c.message);
  }
}

// ISO-8859-1 under any of its names reads as windows-1252, as browsers read it: the bytes
// 0x80 to 0x9F that files so labelled hold are the euro sign, dashes and quotation marks,
// never the control characters they are in ISO-8859-1. The five bytes windows-1252 leaves
// unassigned stay those control characters. Other pages keep their own upper half.
TEST(DeclaredEncoding, Iso88591ReadsAsWindows1252) {
  const std::string bytes = "\x80 \x96 \x93q\x94 \x85 caf\xe9 \x81\x9d";
  const std::string windows1252 = "\u20ac \u2013 \u201cq\u201d \u2026 caf\u00e9 \u0081\u009d";
  const std::pair<const char*, std::string> cases[] = {
      {"ISO-8859-1", windows1252}, {"iso-8859-1", windows1252}, {"latin1", windows1252},
      {"L1", windows1252},         {"ISO_8859-1:1987", windows1252},
      // ISO-8859-15 has the euro sign at 0xA4; its 0x80 to 0x9F stay control characters
      {"iso-8859-15", "\u0080 \u0096 \u0093q\u0094 \u0085 caf\u00e9 \u0081\u009d"},
  };
  for (const auto& [name, value] : cases) {
    TXmlDocument document;
    std::vector<TXmlMessage> messages;
    document.SetOnDebugMessage([&](const TXmlDocument&, TXmlMessageLevel level, const std::string& text) {
      messages.push_back({level, text});
    });
    document.LoadFromBytes("<?xml version=\"1.0\" encoding=\"" + std::string(name) + "\"?><r>" + bytes + "</r>");
    EXPECT_EQ(document.Root().Value(), value) << name;
    EXPECT_EQ(document.CodePage(), value == windows1252 ? 1252 : 28605) << name;
    for (const TXmlMessage& m : messages) EXPECT_NE(m.level, TXmlMessageLevel::Warn) << name << ": " << m.text;
  }
}

std::vector<std::string> Titles(const TXmlDocument& document) {
  std::vector<std::string> titles;
  for (TXmlElement item = document.Root().FirstChildElement(); item; item = item.NextSiblingElement())
    titles.push_back(item.FirstChildElement().Value());
  return titles;
}

// Hebrew with points, Vietnamese with tone marks as combining characters, Russian, Thai:
// each encoded file holds the text of its UTF-8 master, character for character.
TEST(DeclaredEncoding, RealTextReadsAsItsUtf8Master) {
  const std::pair<const char*, const char*> twins[] = {
      {"text/hebrew-windows-1255.xml", "text/hebrew-utf-8.xml"},
      {"text/vietnamese-windows-1258.xml", "text/vietnamese-utf-8.xml"},
      {"text/russian-IBM866.xml", "text/russian-utf-8.xml"},
      {"text/russian-MacCyrillic.xml", "text/russian-utf-8.xml"},
      {"text/thai-tis-620.xml", "text/thai-utf-8.xml"},
  };
  for (const auto& [encoded, master] : twins) {
    const TLoaded twin(encoded);
    const TLoaded expected(master);
    ASSERT_FALSE(Titles(expected.document).empty()) << master;
    EXPECT_EQ(Titles(twin.document), Titles(expected.document)) << encoded;
    for (const TXmlMessage& m : twin.messages) EXPECT_NE(m.level, TXmlMessageLevel::Warn) << encoded << ": " << m.text;
  }
}

}  // namespace
}  // namespace pentra
