/*
 * Exercises the node handles of TXmlDocument and the string table behind them. It covers name
 * search that ignores case, the order of children with attributes first, when ValueView writes
 * into the caller's scratch, the declaration as a container, and interning with case folding. Most
 * checks load small documents from bytes; the others use the fixtures through TLoaded and At.
 */
#include <gtest/gtest.h>

#include "app/Error.h"
#include "XmlTestSupport.h"
#include "xml/XmlStringTable.h"

namespace pentra {
namespace {

using xmltest::At;
using xmltest::TLoaded;

TEST(XmlNode, NamesMatchIgnoringCase) {
  TLoaded loaded("values.xml");
  TXmlElement root = loaded.document.Root();
  TXmlNodeList list;
  // FindNodes refills list on each call, as the empty result for "nothing" shows. Matching folds
  // case, so Item and ITEM share a FoldedNameId while their NameIds stay distinct.
  root.FindNodes("item", list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].Name(), "Item");
  EXPECT_EQ(list[1].Name(), "ITEM");
  EXPECT_EQ(list[2].Value(), "3");
  EXPECT_EQ(list[0].FoldedNameId(), list[1].FoldedNameId());
  EXPECT_NE(list[0].NameId(), list[1].NameId());
  root.FindNodes("ns:ITEM", list);  // a prefix is part of the name
  ASSERT_EQ(list.size(), 1u);
  root.FindNodes("nothing", list);
  EXPECT_TRUE(list.empty());

  TXmlContainerNode attr = AsContainer(At(loaded.document, "r/attr"));
  // Attribute lookup by name folds case too: "B" finds the attribute b.
  EXPECT_EQ(attr.GetAttributeValueByName("B"), "x&y");
  EXPECT_FALSE(attr.GetAttributeByName("z"));
  attr.FindNodes("A", list);  // attributes are children too
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Kind(), TXmlNodeKind::Attribute);
}

TEST(XmlNode, ChildListPutsAttributesFirst) {
  TXmlDocument document;
  document.LoadFromBytes("<r a='1' b=\"2\">one<!--c--><x/>two<![CDATA[z]]><y>v</y></r>");
  TXmlElement r = document.Root();
  EXPECT_EQ(r.AttributeCount(), 2u);
  // The eight nodes are the two attributes, then the text, comment, x, text, CDATA and y, in
  // document order.
  EXPECT_EQ(r.NodeCount(), 8u);
  std::vector<TXmlNodeKind> kinds;
  for (size_t i = 0; i < r.NodeCount(); ++i) kinds.push_back(r.GetNodes(i).Kind());
  std::vector<TXmlNodeKind> expected = {TXmlNodeKind::Attribute, TXmlNodeKind::Attribute, TXmlNodeKind::CharData,
                                        TXmlNodeKind::Comment,   TXmlNodeKind::Element,   TXmlNodeKind::CharData,
                                        TXmlNodeKind::CData,     TXmlNodeKind::Element};
  EXPECT_EQ(kinds, expected);
  // An index past the end gives a handle that tests false rather than throwing. GetAttributeValue
  // past the two attributes gives an empty string in the same way.
  EXPECT_FALSE(r.GetNodes(8));
  EXPECT_EQ(r.GetAttributes(1).QuoteChar(), '"');
  EXPECT_EQ(r.GetAttributes(0).QuoteChar(), '\'');
  EXPECT_EQ(r.GetAttributeName(1), "b");
  EXPECT_EQ(r.GetAttributeValue(5), "");
  // Only x and y count as containers; attributes, text runs, the comment and CDATA do not.
  EXPECT_EQ(r.ContainerCount(), 2u);
  EXPECT_EQ(r.GetContainers(1).Name(), "y");
  EXPECT_FALSE(r.GetContainers(2));
  EXPECT_EQ(r.GetNodes(2).Name(), "CharData");  // a text node is named by its kind
  EXPECT_EQ(r.GetNodes(3).Value(), "c");
  // ValueNode is the first text run, "one", even though later runs also go into Value.
  EXPECT_EQ(r.ValueNode(), r.GetNodes(2));
  EXPECT_EQ(r.Value(), "onetwoz");  // the text runs and CDATA joined, comment and children left out
  EXPECT_EQ(r.GetNodes(4).Parent(), r);
  EXPECT_EQ(r.GetAttributes(0).Parent(), r);
  // <x/> has no children, so it is empty, while r holds children and is not.
  EXPECT_TRUE(r.GetNodes(4).IsEmpty());
  EXPECT_FALSE(r.IsEmpty());

  std::vector<std::string> names;
  for (TXmlElement e = r.FirstChildElement(); e; e = e.NextSiblingElement()) names.emplace_back(e.Name());
  EXPECT_EQ(names, (std::vector<std::string>{"x", "y"}));
}

TEST(XmlNode, ValueViewAvoidsCopiesWhenNothingChanges) {
  TXmlDocument document;
  document.LoadFromBytes("<r><a>plain</a><b>x &amp; y</b></r>");
  std::string scratch;
  TXmlElement a = document.Root().FirstChildElement();
  // A value with nothing to rewrite comes back as a view without touching scratch. The &amp; in b
  // forces a decoded copy, and the view then points into scratch.
  std::string_view plain = a.ValueView(scratch);
  EXPECT_EQ(plain, "plain");
  EXPECT_TRUE(scratch.empty());
  EXPECT_EQ(a.NextSiblingElement().ValueView(scratch), "x & y");
  EXPECT_EQ(scratch, "x & y");
}

TEST(XmlNode, DeclarationIsAContainerWithAttributes) {
  TLoaded loaded("second_top_level.xml");
  // The declaration is root container 0 and carries its pseudo-attributes, so the three root
  // containers are xml, r and s.
  TXmlContainerNode declaration = loaded.document.GetRootContainers(0);
  EXPECT_EQ(declaration.Kind(), TXmlNodeKind::Declaration);
  EXPECT_EQ(declaration.Name(), "xml");
  EXPECT_EQ(declaration.GetAttributeValueByName("version"), "1.0");
  EXPECT_EQ(loaded.document.RootContainerCount(), 3u);
  EXPECT_EQ(loaded.document.GetRootContainers(2).Name(), "s");
}

TEST(XmlStringTable, InternsOnceAndFoldsCase) {
  TXmlStringTable table;
  TXmlStringId a = table.Add("Order");
  // Adding the same bytes again returns the same id. A case variant gets a new id but shares a
  // folded id, whose string is the lower-case form.
  EXPECT_EQ(table.Add("Order"), a);
  TXmlStringId b = table.Add("ORDER");
  EXPECT_NE(a, b);
  EXPECT_EQ(table.FoldedId(a), table.FoldedId(b));
  EXPECT_EQ(table.Get(table.FoldedId(a)), "order");
  EXPECT_EQ(table.FindFolded("oRdEr"), table.FoldedId(a));
  TXmlStringId cyrillic = table.Add("\u0417\u0430\u043a\u0430\u0437");
  // Folding also covers Cyrillic letters, not only ASCII.
  EXPECT_EQ(table.FindFolded("\u0437\u0410\u041a\u0410\u0417"), table.FoldedId(cyrillic));
  // 5000 additions force the table to grow, and ids handed out before must still resolve to their
  // strings.
  for (int i = 0; i < 5000; ++i) table.Add("name" + std::to_string(i));  // grows past rehashes
  EXPECT_EQ(table.Get(a), "Order");
  EXPECT_EQ(*table.Find("name4999"), table.Add("name4999"));
  try {
    // An id that was never handed out throws Error with this message instead of returning an empty
    // string.
    table.Get(999999);
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), "string ID not found");
  }
}

}  // namespace
}  // namespace pentra
