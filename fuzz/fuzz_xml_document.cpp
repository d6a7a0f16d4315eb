// Feeds arbitrary bytes to TXmlDocument::LoadFromStream and walks the whole tree, asking
// every node for its name and value. Any crash, sanitizer report or timeout is a fault.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/Error.h"
#include "xml/XmlDocument.h"

namespace {

void Walk(const pentra::TXmlDocument& document) {
  std::string scratch;
  size_t budget = 0;
  for (pentra::TXmlNode top = document.FirstNode(); top; top = top.NextSibling()) {
    // depth-first walk without recursion, through first child / next sibling / parent
    pentra::TXmlNode n = top;
    while (n) {
      (void)n.Name();
      (void)n.ValueView(scratch);
      (void)n.IsEmpty();
      if (++budget > 1000000) return;
      pentra::TXmlContainerNode c = pentra::AsContainer(n);
      if (c && c.FirstNode()) {
        (void)c.NodeCount();
        (void)c.GetAttributeValueByName("id");
        n = c.FirstNode();
        continue;
      }
      while (n && !n.NextSibling() && n != top) n = n.Parent();
      if (!n || n == top) break;
      n = n.NextSibling();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pentra::TXmlDocument document;
  std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
  document.SetOnDebugMessage([](const pentra::TXmlDocument&, pentra::TXmlMessageLevel, const std::string&) {});
  try {
    document.LoadFromStream(stream);
  } catch (const pentra::Error&) {
    // the one error the reader raises on purpose; the tree keeps what was read
  }
  Walk(document);
  (void)pentra::SniffRootNameInText(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
