// The rules that make a value of XML text, through the document and through both record
// readers (the document reader, and the streaming one in blocks small enough to cut every
// reference): character references decoded or kept as written, the text runs and CDATA
// sections of an element joined (its child elements' too, unless the record maps them), line
// ends as LF, an ISO-8859-1 label read as windows-1252.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "TempDir.h"
#include "xml/XmlDocument.h"
#include "xmlsource/XmlReader.h"

namespace pentra {
namespace {

using testing::TempDir;

struct TValueCase {
  const char* what;
  const char* record;  // follows a first record that gives the columns a and v
  const char* column;
  const char* decoded;
  const char* kept;  // with character references kept as written
  int sublevel = 2;  // 1: the record maps no element below v; 3: v/b/i too
};

const TValueCase kCases[] = {
    {"decimal reference", "<item><v>caf&#233;</v></item>", "v", "caf\u00e9", "caf&#233;"},
    {"hexadecimal reference beyond U+FFFF", "<item><v>&#x1F600;!</v></item>", "v", "\U0001F600!", "&#x1F600;!"},
    {"quotation mark", "<item><v>it&#8217;s</v></item>", "v", "it\u2019s", "it&#8217;s"},
    {"leading zeros", "<item><v>&#0000000065;</v></item>", "v", "A", "&#0000000065;"},
    {"line feed in an attribute", "<item a=\"l1&#10;l2\"/>", "a", "l1\nl2", "l1&#10;l2"},
    {"attribute not trimmed", "<item a=\" &#32;x \"/>", "a", "  x ", " &#32;x "},
    {"NUL", "<item><v>a&#0;b</v></item>", "v", "a\uFFFDb", "a&#0;b"},
    {"surrogate", "<item><v>a&#xD800;b</v></item>", "v", "a\uFFFDb", "a&#xD800;b"},
    {"beyond U+10FFFF", "<item><v>a&#x110000;b&#99999999999999999999;</v></item>", "v", "a\uFFFDb\uFFFD",
     "a&#x110000;b&#99999999999999999999;"},
    {"no references", "<item><v>&#X41; &#x; &#; &#65 &#6a; &#x4g;</v></item>", "v", "&#X41; &#x; &#; &#65 &#6a; &#x4g;",
     "&#X41; &#x; &#; &#65 &#6a; &#x4g;"},
    {"an entity is decoded once", "<item><v>&amp;#65; &lt;</v></item>", "v", "&#65; <", "&#65; <"},
    {"CDATA is raw", "<item><v><![CDATA[&#65; &amp;]]></v></item>", "v", "&#65; &amp;", "&#65; &amp;"},
    {"blanks trimmed after decoding", "<item><v> &#32;x&#10; </v></item>", "v", "x", "&#32;x&#10;"},
    {"mixed content, the child mapped: its own text", "<item><v>Great <b>deal</b> today</v></item>", "v",
     "Great  today", "Great  today"},
    {"mixed content: the child's own column", "<item><v>Great <b>deal</b> today</v></item>", "v/b", "deal", "deal"},
    {"mixed content, the child not mapped: all its text", "<item><v>Great <b>deal</b> today</v></item>", "v",
     "Great deal today", "Great deal today", 1},
    {"two levels, none mapped", "<item><v>a <b>b <i>c</i> d</b> e</v></item>", "v", "a b c d e", "a b c d e", 1},
    {"two levels, the grandchild mapped", "<item><v>a <b>b <i>c</i> d</b> e</v></item>", "v", "a  e", "a  e", 3},
    {"two levels: the grandchild's column", "<item><v>a <b>b <i>c</i> d</b> e</v></item>", "v/b/i", "c", "c", 3},
    {"CDATA, comment and reference in a child not mapped",
     "<item><v>x <b><![CDATA[<y>]]><!--c--> caf&#233;</b> z</v></item>", "v", "x <y> caf\u00e9 z",
     "x <y> caf&#233; z", 1},
    {"comment inside", "<item><v>abc<!--c-->def</v></item>", "v", "abcdef", "abcdef"},
    {"instruction inside", "<item><v>abc <?pi x?> def</v></item>", "v", "abc  def", "abc  def"},
    {"text and CDATA", "<item><v>Price: <![CDATA[<5]]></v></item>", "v", "Price: <5", "Price: <5"},
    {"adjacent CDATA", "<item><v><![CDATA[a]]]]><![CDATA[>b]]></v></item>", "v", "a]]>b", "a]]>b"},
    {"CDATA, comment and text", "<item><v><![CDATA[x]]><!-- c --> y &#38; z</v></item>", "v", "x y & z",
     "x y &#38; z"},
    {"line feed", "<item><v>one\ntwo</v></item>", "v", "one\ntwo", "one\ntwo"},
    {"CR LF", "<item><v>one\r\ntwo&#13;&#10;three</v></item>", "v", "one\ntwo\r\nthree", "one\ntwo&#13;&#10;three"},
};

// The value of column in the second row, or the error of the open.
std::string SecondRowValue(const std::string& path, const std::string& column, TXmlCharRefs refs, bool streamed,
                           const TXmlStreamSizes& sizes = {}, int sublevel = 2) {
  TXmlReader reader;
  reader.SetRecordPath("<feed>|<item>");
  reader.SetSublevel(sublevel);
  reader.SetCharRefs(refs);
  reader.SetStreamed(streamed, sizes);
  reader.SetFileName(path);
  reader.Open();
  int index = -1;
  for (int i = 0; i < reader.GetFieldCount(); ++i)
    if (reader.GetFieldName(i) == column) index = i;
  if (index < 0) return "no column " + column;
  if (reader.GetRecordCount() < 2) return "fewer than two rows";
  reader.GotoIndex(2);
  return reader.GetValue(index);
}

struct TReading {
  const char* name;
  bool streamed;
  TXmlStreamSizes sizes;
};
const TReading kReadings[] = {
    {"document", false, {}},
    {"stream in blocks of 3 bytes", true, {3, 4096}},
    {"stream", true, {}},
};

TEST(XmlValueRules, EveryReaderGivesTheSameValues) {
  TempDir dir;
  for (const TValueCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string path =
        dir.Write("feed.xml", std::string("<feed>\n<item a=\"first\"><v>first</v></item>\n") + c.record + "\n</feed>");
    for (const TReading& reading : kReadings) {
      SCOPED_TRACE(reading.name);
      EXPECT_EQ(SecondRowValue(path, c.column, TXmlCharRefs::Decode, reading.streamed, reading.sizes, c.sublevel),
                c.decoded);
      EXPECT_EQ(SecondRowValue(path, c.column, TXmlCharRefs::Keep, reading.streamed, reading.sizes, c.sublevel),
                c.kept);
    }
  }
}

// The element's value as the document hands it out, with no reader around it: its own text
// where the sublevel maps its child elements, else all the text within it.
TEST(XmlValueRules, DocumentValuesFollowTheSameRules) {
  for (const TValueCase& c : kCases) {
    SCOPED_TRACE(c.what);
    TXmlDocument document;
    document.LoadFromBytes(c.record);
    TXmlElement item = document.Root();
    TXmlNode node = item;
    for (std::string_view path = c.column; node && !path.empty();) {
      const size_t slash = path.find('/');
      const std::string_view name = path.substr(0, slash);
      path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
      TXmlElement parent = AsElement(node);
      node = parent.GetAttributeByName(name);
      for (TXmlElement child = parent.FirstChildElement(); !node && child; child = child.NextSiblingElement())
        if (child.Name() == name) node = child;
    }
    ASSERT_TRUE(node);
    const bool childrenMapped = std::count(c.column, c.column + std::strlen(c.column), '/') + 1 < c.sublevel;
    std::string scratch;
    const auto value = [&](TXmlCharRefs refs) {
      return std::string(childrenMapped ? node.ValueView(scratch, refs) : node.TextView(scratch, refs));
    };
    EXPECT_EQ(value(TXmlCharRefs::Decode), c.decoded);
    EXPECT_EQ(value(TXmlCharRefs::Keep), c.kept);
  }
}

// A value that needs no rewriting is a slice of the document: no copy is made for it, nor
// for the whole text of an element without child elements.
TEST(XmlValueRules, PlainValuesAreSlicesOfTheDocument) {
  TXmlDocument document;
  document.LoadFromBytes("<r a=\"plain\"><v>  plain text  </v><w><![CDATA[raw]]></w><x>a&amp;b</x></r>");
  std::string scratch;
  const TXmlElement v = document.Root().FirstChildElement();
  for (const TXmlNode node : {TXmlNode(document.Root().FirstAttribute()), TXmlNode(v), TXmlNode(v.NextSiblingElement())}) {
    for (const std::string_view value : {node.ValueView(scratch), node.TextView(scratch)}) {
      EXPECT_FALSE(value.empty());
      EXPECT_NE(value.data(), scratch.data()) << value;
    }
  }
  EXPECT_EQ(v.NextSiblingElement().NextSiblingElement().ValueView(scratch), "a&b");
}

// References that name no character are reported once for the file, with the first place
// and the count, whether the text comes whole or in parts that cut them.
TEST(XmlValueRules, ReferencesToNoCharacterAreReported) {
  TXmlDocument document;
  std::vector<TXmlMessage> warnings;
  document.SetOnDebugMessage([&](const TXmlDocument&, TXmlMessageLevel level, const std::string& text) {
    if (level == TXmlMessageLevel::Warn) warnings.push_back({level, text});
  });
  document.LoadFromBytes("<r><v>&#65;&#0;</v><w a='&#xD800;'>&#1114112;&#1114111;&&#;&#0</w></r>");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].text, "invalid character reference at pos 11: 3 reference(s) to no character");
}

// The commonest mislabel: windows-1252 text declared as ISO-8859-1 reads as windows-1252 in
// every reader.
TEST(XmlValueRules, Iso88591LabelReadsAsWindows1252InEveryReader) {
  TempDir dir;
  const std::string path = dir.Write("feed.xml",
                                     "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<feed><item a=\"1\"><v>x</v></item>"
                                     "<item a=\"2\"><v>\x80 5 \x96 \x93quoted\x94 caf\xe9</v></item></feed>");
  for (const TReading& reading : kReadings) {
    SCOPED_TRACE(reading.name);
    EXPECT_EQ(SecondRowValue(path, "v", TXmlCharRefs::Decode, reading.streamed, reading.sizes),
              "\u20ac 5 \u2013 \u201cquoted\u201d caf\u00e9");
  }
}

}  // namespace
}  // namespace pentra
