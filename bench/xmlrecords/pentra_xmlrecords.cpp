// Reads every row of an XML file with the record reader, as an import run does: Open,
// GotoIndex(1), then Next through all rows with every column's value read. Prints the row
// count, the column count and a checksum of the values; on standard error the seconds spent
// in SetFileName (the line count), in the parse, and in Open and the row loop.
//
// usage: pentra-xmlrecords FILE [RECORD_PATH] [SUBLEVEL] [RECORD_ON_PATH]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "xmlsource/XmlDocCache.h"
#include "xmlsource/XmlReader.h"

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 5) {
    std::fprintf(stderr, "usage: pentra-xmlrecords FILE [RECORD_PATH] [SUBLEVEL] [RECORD_ON_PATH]\n");
    return 2;
  }
  try {
    auto start = std::chrono::steady_clock::now();
    pentra::TXmlReader reader;
    reader.SetRecordPath(argc > 2 ? argv[2] : "<orders>|<order>");
    reader.SetSublevel(argc > 3 ? std::atoi(argv[3]) : 1);
    reader.SetRecordOnPath(argc > 4 ? argv[4] : "");
    reader.SetFileName(argv[1]);
    const double counted = SecondsSince(start);
    start = std::chrono::steady_clock::now();
    // The parse alone, as the document cache does it for Open.
    pentra::TXmlDocCache::Global().GetDocument(argv[1]);
    const double parsed = SecondsSince(start);
    start = std::chrono::steady_clock::now();

    reader.Open();
    const int columns = reader.GetFieldCount();
    size_t checksum = 0;
    int rows = 0;
    if (reader.GetRecordCount() > 0) reader.GotoIndex(1);
    while (reader.HasNext() && reader.GetRecNo() <= reader.GetRecordCount()) {
      for (int i = 0; i < columns; ++i) {
        const std::string_view value = reader.FilteredValueView(i);
        checksum += value.size() + (value.empty() ? 0 : static_cast<unsigned char>(value[0]));
      }
      ++rows;
      reader.Next();
    }
    const double read = SecondsSince(start);
    std::printf("%d rows, %d columns, checksum %zu\n", rows, columns, checksum);
    std::fprintf(stderr,
                 "line count %.3f s, parse %.3f s, open and rows %.3f s, "
                 "(parse + open and rows) / parse %.2f\n",
                 counted, parsed, read, (parsed + read) / parsed);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
