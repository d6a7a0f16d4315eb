/*
 * Checks what a TXmlDocument makes of the fixture files: the value each path yields, the messages
 * sent to the debug callback, and the shape of the tree after damaged or unusual input. Most tests
 * load through TLoaded, which installs its message collector before LoadFromFile, so messages
 * raised during the load are caught. At finds a node by exact names, taking the first match. The
 * other tests build documents from bytes or a stream to check great depth and reloading, and to
 * check the failures that throw Error instead of only sending a message.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/Error.h"
#include "XmlTestSupport.h"

namespace pentra {
namespace {

using xmltest::At;
using xmltest::Fixture;
using xmltest::TLoaded;

// One expected value per fixture path. A fixture may appear in several rows, and each row loads it
// again, so one row never sees a document left behind by another.
struct TValueCase {
  const char* fixture;
  const char* path;  // element names from the root, "@name" for an attribute
  const char* value;
};

const std::string kTwinValue = "Gr\u00fc\u00dfe \U0001D11E & co";

// The values that reach the database, file by file.
const TValueCase kValueCases[] = {
    // encodings
    {"utf8_no_declaration.xml", "r/v", "Gr\u00fc\u00dfe \U0001D11E ok"},
    {"utf8_twin.xml", "r/v", "Gr\u00fc\u00dfe \U0001D11E & co"},
    {"utf8_twin.xml", "r@a", " 1 "},
    {"utf8_twin.xml", "r/w", "line1\nline2"},
    {"utf16le_bom.xml", "r/v", "Gr\u00fc\u00dfe \U0001D11E & co"},
    {"utf16le_bom.xml", "r@a", " 1 "},
    {"utf16le_bom.xml", "r/w", "line1\nline2"},
    {"utf16be_bom.xml", "r/v", "Gr\u00fc\u00dfe \U0001D11E & co"},
    {"utf16le_nobom.xml", "r/v", "Gr\u00fc\u00dfe \U0001D11E & co"},
    {"utf16be_nobom.xml", "r/v", "Gr\u00fc\u00dfe \U0001D11E & co"},
    {"utf16le_declares_utf8.xml", "r/v", "Gr\u00fc\u00dfe \U0001D11E & co"},  // the byte order stands
    {"utf8_declares_utf16.xml", "r/v", "caf\u00e9"},  // 8-bit data cannot be UTF-16: stays UTF-8
    {"windows1251.xml", "r/v", "\u0410\u0411\u0412 \u044f"},
    {"windows1251.xml", "r/w@n", "\u0430\u0431"},
    {"iso88591_upper.xml", "r/v", "caf\u00e9 \u00a0"},  // the no-break space is not trimmed
    {"shift_jis.xml", "r/v", "\u65e5\u672c\u8a9e\u30c6\u30ad\u30b9\u30c8"},
    {"invalid_utf8.xml", "r/v", "a\uFFFDb\uFFFD"},
    {"invalid_utf8.xml", "r/w", "ok"},
    {"nul_chars.xml", "r/v", "ab\uFFFDcd\uFFFD"},  // a NUL cuts nothing short
    {"nul_chars.xml", "r/v@a", "x\uFFFDy"},
    {"nul_chars_utf16.xml", "r/v", "ab\uFFFDcd"},
    // trimming, line ends, CDATA, entities
    {"values.xml", "r/trim", "x"},
    {"values.xml", "r/cdata", "x"},
    {"values.xml", "r/lines", "one\ntwo"},
    {"values.xml", "r/crlf", "one\ntwo"},
    {"values.xml", "r/lonecr", "one\rtwo"},
    {"values.xml", "r/entities", "<b> &amp; A"},
    {"values.xml", "r/unknown", "&nbsp; &AMP; a&b A"},
    {"values.xml", "r/nbsp", "\u00a0x\u00a0"},
    {"values.xml", "r/attr@a", " 1 "},
    {"values.xml", "r/attr@b", "x&y"},
    {"values.xml", "r/attr@c", "l1\nl2\tend"},  // attribute line ends as read, tab kept
    {"values.xml", "r/attr@d", "q\"q"},
    {"values.xml", "r/mixed", "onethree"},  // its own text runs
    {"values.xml", "r/mixed/b", "two"},
    {"values.xml", "r/cdatafirst", "raw &amp; <x>text"},
    {"values.xml", "r/commentfirst", "after"},
    {"values.xml", "r/ns:item", "p"},
    {"values.xml", "r/ns:item@xmlns:ns", "urn:x"},
    {"values.xml", "r/empty", ""},
    {"values.xml", "r", ""},
    // character references, text runs joined
    {"char_refs.xml", "feed/item@note", "a\nb\uFFFD"},
    {"char_refs.xml", "feed/item/v", "caf\u00e9 \U0001F600 \u2019"},
    {"char_refs.xml", "feed/item/w", "\uFFFDx\uFFFD"},
    // structure errors keep what was read
    {"tag_mismatch.xml", "r/a", "1"},
    {"tag_mismatch.xml", "r/b", "2"},
    {"truncated_in_element.xml", "r/b", "2"},
    {"truncated_in_element.xml", "r/c", "3"},
    {"bare_attribute.xml", "r/a@checked>t</a><b x", "1"},
    {"bare_attribute.xml", "r/a", "v"},
    {"unquoted_attribute.xml", "r@x", ""},
    {"unquoted_attribute.xml", "r@2 y", "2"},
    {"unquoted_attribute.xml", "r", "v"},
    {"doctype_subset.xml", "note@id", "7"},
    {"doctype_subset.xml", "note/to", "Tove"},
    {"doctype_subset.xml", "note/body", "&writer;"},  // declared entities are never expanded
    {"doctype_inside_root.xml", "r/a", "1"},
    {"second_top_level.xml", "r/a", "1"},
};

// Several fixtures here also appear in kMessageCases with a Warn or Fail message. Their rows show
// that the values read before and after a structure fault are kept, and that the load does not
// throw.
TEST(XmlDocumentValues, FixtureValues) {
  for (const TValueCase& c : kValueCases) {
    SCOPED_TRACE(std::string(c.fixture) + " " + c.path);
    TLoaded loaded(c.fixture);
    TXmlNode node = At(loaded.document, c.path);
    // ASSERT_TRUE returns from the whole test, so a path that finds no node also stops every row
    // after it.
    ASSERT_TRUE(node);
    EXPECT_EQ(node.Value(), c.value);
    // ValueView may return a slice of the document or text built in scratch. Checking it against
    // Value() with a fresh scratch for each row keeps both routes giving the same string.
    std::string scratch;
    EXPECT_EQ(node.ValueView(scratch), c.value);
  }
}

// A case passes when some message has exactly this level and contains the text anywhere. Any other
// messages the same load sends are ignored.
struct TMessageCase {
  const char* fixture;
  TXmlMessageLevel level;
  const char* text;  // a part of the message
};

const TMessageCase kMessageCases[] = {
    {"four_bytes.xml", TXmlMessageLevel::Warn, "stream terminated prematurely at pos 4"},
    {"utf8_no_declaration.xml", TXmlMessageLevel::Info, "no encoding signature, read as utf-8 unless declared"},
    {"utf16le_bom.xml", TXmlMessageLevel::Info, "BOM with encoding utf-16"},
    {"utf16be_bom.xml", TXmlMessageLevel::Info, "BOM with encoding unicodeFFFE"},
    {"windows1251.xml", TXmlMessageLevel::Info, "declaration with encoding \"windows-1251\" and codepage 1251"},
    {"iso88591_upper.xml", TXmlMessageLevel::Info, "declaration with encoding \"ISO-8859-1\" and codepage 28591"},
    {"utf32.xml", TXmlMessageLevel::Fail, "unsupported encoding (utf-32)"},
    {"invalid_utf8.xml", TXmlMessageLevel::Warn, "invalid UTF-8 at pos 7"},
    {"nul_chars.xml", TXmlMessageLevel::Warn, "NUL character at pos 48: 3 replaced by U+FFFD"},
    {"char_refs.xml", TXmlMessageLevel::Warn, "invalid character reference at pos 39: 3 reference(s) to no character"},
    {"tag_mismatch.xml", TXmlMessageLevel::Warn, "begin and end tag mismatch: \"a\" and \"A\" at line 1 (pos 7)"},
    {"truncated_in_element.xml", TXmlMessageLevel::Fail, "stream terminated prematurely at pos 23"},
    {"unquoted_attribute.xml", TXmlMessageLevel::Warn, "quote char expected at pos 5"},
    {"doctype_inside_root.xml", TXmlMessageLevel::Warn, "illegal tag (\"DocType\") at pos 11"},
    {"doctype_inside_root.xml", TXmlMessageLevel::Warn,
     "level mismatch between subnode \"r\" and endnode \"nil\" at line 1 (pos 11)"},
    {"end_tag_after_root.xml", TXmlMessageLevel::Warn, "unsupported tag (\"EndTag\") at pos 15"},
    {"doctype_subset.xml", TXmlMessageLevel::Warn, "quote char expected"},  // content-model characters
    {"bare_attribute.xml", TXmlMessageLevel::Warn, "begin and end tag mismatch: \"a\" and \"b\""},
};

// Every row loads its fixture afresh. A fixture listed twice, such as doctype_inside_root.xml, is
// checked for each message on a separate load.
TEST(XmlDocumentMessages, FixtureMessages) {
  for (const TMessageCase& c : kMessageCases) {
    SCOPED_TRACE(std::string(c.fixture) + ": " + c.text);
    TLoaded loaded(c.fixture);
    EXPECT_TRUE(loaded.HasMessage(c.level, c.text));
  }
}

TEST(XmlDocumentMessages, NonDefaultBlanksInATagAreAHint) {
  TXmlDocument document;
  std::vector<TXmlMessage> messages;
  document.SetOnDebugMessage([&](const TXmlDocument&, TXmlMessageLevel l, const std::string& t) {
    messages.push_back({l, t});
  });
  // The blanks before a and before c are single spaces and raise nothing. The run of a line feed
  // and two spaces after a="1" starts at byte 8, counted from 0 at '<', which is the position the
  // hint names.
  document.LoadFromBytes("<r a=\"1\"\n  b=\"2\" c=\"3\"/>");
  ASSERT_EQ(messages.size(), 2u);  // utf-8 without a signature, then one hint for the line break run
  EXPECT_EQ(messages[1].level, TXmlMessageLevel::Hint);
  EXPECT_EQ(messages[1].text, "non-default chardata at line 1 (pos 8)");
}

// topLevelNodes is compared with NodeCount, which counts every top-level node, including a
// declaration and a document type, not only elements.
struct TStructureCase {
  const char* fixture;
  const char* rootName;  // empty: no root
  size_t topLevelNodes;
};

TEST(XmlDocumentStructure, RootAndTopLevelNodes) {
  const TStructureCase cases[] = {
      {"four_bytes.xml", "", 0},
      {"utf32.xml", "", 0},
      {"second_top_level.xml", "r", 3},      // declaration, r, s
      {"doctype_inside_root.xml", "r", 3},   // r, the document type, b
      {"end_tag_after_root.xml", "r", 1},    // parsing ends at the stray end tag
      {"doctype_subset.xml", "note", 3},     // declaration, document type, note
  };
  for (const TStructureCase& c : cases) {
    SCOPED_TRACE(c.fixture);
    // four_bytes.xml and utf32.xml end with a Warn or Fail message, yet the constructor's
    // LoadFromFile returns normally, leaving a document with no root and no nodes.
    TLoaded loaded(c.fixture);
    EXPECT_EQ(loaded.document.Root().Name(), c.rootName);
    EXPECT_EQ(loaded.document.NodeCount(), c.topLevelNodes);
  }
}

TEST(XmlDocumentStructure, ElementsAfterAnIllegalTagBecomeTopLevel) {
  // The illegal document type closes r early. As a result r keeps a single container, the document
  // type becomes top-level node 1, and b follows as top-level node 2.
  TLoaded loaded("doctype_inside_root.xml");
  TXmlElement root = loaded.document.Root();
  EXPECT_EQ(root.ContainerCount(), 1u);
  EXPECT_EQ(loaded.document.GetNodes(1).Kind(), TXmlNodeKind::DocType);
  TXmlNode b = loaded.document.GetNodes(2);
  EXPECT_EQ(b.Name(), "b");
  EXPECT_EQ(b.Value(), "2");
  // b is top level, so its Parent() handle tests false, like the parent of the root.
  EXPECT_FALSE(b.Parent());
}

TEST(XmlDocumentStructure, DocumentTypeKeepsItsDeclarations) {
  TLoaded loaded("doctype_subset.xml");
  // Container 0 is the XML declaration, so the document type is container 1.
  TXmlContainerNode doctype = loaded.document.GetRootContainers(1);
  ASSERT_EQ(doctype.Kind(), TXmlNodeKind::DocType);
  EXPECT_EQ(doctype.Name(), "note");
  std::vector<std::pair<TXmlNodeKind, std::string>> children;
  // The subset's children come back in the order they are written. Quoted text and comments are
  // named by their kind, and declarations by what they declare.
  for (TXmlNode n = doctype.FirstNode(); n; n = n.NextSibling()) children.emplace_back(n.Kind(), n.Name());
  std::vector<std::pair<TXmlNodeKind, std::string>> expected = {
      {TXmlNodeKind::QuotedText, "QuotedText"}, {TXmlNodeKind::DtdElement, "note"},
      {TXmlNodeKind::DtdElement, "to"},         {TXmlNodeKind::DtdAttList, "note"},
      {TXmlNodeKind::DtdEntity, "writer"},      {TXmlNodeKind::Comment, "Comment"}};
  EXPECT_EQ(children, expected);
  EXPECT_EQ(doctype.GetNodes(0).Value(), "note.dtd");
  // GetContainers counts only container children, so its index need not match the index used by
  // GetNodes. The text read here keeps &amp; as written.
  EXPECT_EQ(doctype.GetContainers(3).FirstNode().Value(), "Donald &amp; Co");
}

// Unlike the faults above, which leave messages, data that ends inside a document type throws
// Error out of LoadFromFile. FAIL marks the test when nothing is thrown.
TEST(XmlDocumentStructure, EndOfDataInsideADocumentTypeDeclarationFailsTheLoad) {
  TXmlDocument document;
  try {
    document.LoadFromFile(Fixture("doctype_truncated.xml"));
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), "illegal end tag (\")\") at line 3 (streampos 57)");
  }
}

TEST(XmlDocumentStructure, MillionLevelsDeepParseWithoutRecursion) {
  const size_t depth = 1000000;
  std::string text;
  // Each level adds 3 bytes for "<a>" and 4 for "</a>", so a million levels take 7,000,000 bytes
  // plus the single "x". The 8 spare bytes cover that.
  text.reserve(depth * 7 + 8);
  for (size_t i = 0; i < depth; ++i) text += "<a>";
  text += "x";
  for (size_t i = 0; i < depth; ++i) text += "</a>";
  TXmlDocument document;
  document.LoadFromBytes(text);
  // Only the a elements are counted; the text "x" is not an element.
  EXPECT_EQ(document.ElementCount(), depth);
  TXmlElement e = document.Root();
  size_t levels = 1;
  while (TXmlElement c = e.FirstChildElement()) e = c, ++levels;
  EXPECT_EQ(levels, depth);
  EXPECT_EQ(e.Value(), "x");
  size_t up = 0;
  // The root is top level and has no parent, so climbing from the innermost element takes depth -
  // 1 steps.
  for (TXmlContainerNode p = e.Parent(); p; p = p.Parent()) ++up;
  EXPECT_EQ(up, depth - 1);

  // unclosed: the same depth ending in the middle of the data
  document.LoadFromBytes(text.substr(0, depth * 3));
  // The cut keeps exactly the million 3-byte opening tags, with no text and no end tags. Every
  // element is still made although none is closed, and the count does not add to the first load's.
  EXPECT_EQ(document.ElementCount(), depth);
}

TEST(XmlDocumentStructure, ReloadClearsTheDocument) {
  TXmlDocument document;
  document.LoadFromBytes("<a><b>1</b></a>");
  std::istringstream stream("<c>2</c>");
  // Loading again, here through a stream, discards the tree from the first load together with its
  // string table.
  document.LoadFromStream(stream);
  EXPECT_EQ(document.Root().Name(), "c");
  EXPECT_EQ(document.NodeCount(), 1u);
  // The name "a" was interned only by the first load, so it is gone after the reload.
  EXPECT_FALSE(document.StringTable().Find("a"));
}

TEST(XmlDocumentStructure, MissingFileRaisesTheFileSystemError) {
  TXmlDocument document;
  // A missing file throws Error rather than producing an empty document with a message.
  EXPECT_THROW(document.LoadFromFile(Fixture("no_such_file.xml")), Error);
}

}  // namespace
}  // namespace pentra
