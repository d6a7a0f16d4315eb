// Parses an XML file with pugixml (default options) and prints the number of elements.
#include <cstdio>

#include <pugixml.hpp>

namespace {

size_t CountElements(const pugi::xml_node& root) {
  size_t count = 0;
  for (pugi::xml_node n = root.first_child(); n;) {  // walk without recursion
    if (n.type() == pugi::node_element) ++count;
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && !n.next_sibling() && n != root) n = n.parent();
    if (!n || n == root) break;
    n = n.next_sibling();
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pugixml-parse FILE\n");
    return 2;
  }
  pugi::xml_document document;
  pugi::xml_parse_result result = document.load_file(argv[1]);
  if (!result) {
    std::fprintf(stderr, "%s\n", result.description());
    return 1;
  }
  std::printf("%zu\n", CountElements(document));
  return 0;
}
