// Loads an XML file with the document reader and prints the number of elements.
#include <cstdio>
#include <exception>

#include "xml/XmlDocument.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pentra-xmlparse FILE\n");
    return 2;
  }
  try {
    pentra::TXmlDocument document;
    document.LoadFromFile(argv[1]);
    std::printf("%zu\n", document.ElementCount());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
