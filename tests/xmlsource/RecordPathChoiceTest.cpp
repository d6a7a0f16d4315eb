// The record path chosen for a document nobody named one for.
#include <gtest/gtest.h>

#include "xml/XmlDocument.h"
#include "xmlsource/RecordPathChoice.h"

namespace pentra {
namespace {

TEST(RecordPathChoiceTest, ThePathThatRepeatsMostUnderOneParent) {
  // Each case gives the XML and the path and repeat count ChooseRecordPath must report. In the tie
  // case, <a>|<y>|<z> and <a>|<x> both repeat twice and the shorter <a>|<x> is expected. In the
  // case after it, the equal-length <a>|<p>|<x> wins because it comes before <a>|<q>|<y>.
  struct Case {
    const char* what;
    const char* xml;
    const char* path;  // empty: none
    int repeats;
  } cases[] = {
      {"records under the root", "<orders><order/><order/><total/></orders>", "<orders>|<order>", 2},
      {"deeper elements repeat more", "<a><b><c/><c/><c/></b><b><c/></b></a>", "<a>|<b>|<c>", 3},
      {"repeats under different parents do not add up", "<a><g><x/></g><g><x/></g><g><x/></g></a>", "<a>|<g>", 3},
      {"a tie goes to the shorter path", "<a><y><z/><z/></y><x/><x/></a>", "<a>|<x>", 2},
      {"then to the path met first", "<a><p><x/><x/></p><q><y/><y/></q></a>", "<a>|<p>|<x>", 2},
      {"a header beside the items", "<doc><header><t/></header><items><item/><item/></items></doc>",
       "<doc>|<items>|<item>", 2},
      {"names as written, prefix and case", "<f:feed xmlns:f=\"u\"><f:e/><f:e/><E/></f:feed>", "<f:feed>|<f:e>", 2},
      {"names differing in case are no repeat", "<a><X/><x/></a>", "", 0},
      {"one record", "<orders><order><id>1</id></order></orders>", "", 0},
      {"no element", "", "", 0},
  };
  for (const Case& c : cases) {
    // The case's description is attached to every failure reported in this iteration.
    SCOPED_TRACE(c.what);
    TXmlDocument document;
    document.LoadFromBytes(c.xml);
    const std::optional<TRecordPathChoice> choice = ChooseRecordPath(document);
    // A missing choice is compared as an empty path and zero repeats, which is why the cases
    // expecting none hold "" and 0.
    EXPECT_EQ(choice ? choice->Path : "", c.path);
    EXPECT_EQ(choice ? choice->Repeats : 0, c.repeats);
  }
}

}  // namespace
}  // namespace pentra
