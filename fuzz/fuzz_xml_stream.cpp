// Reads arbitrary bytes as an XML file with the document reader and with the streaming
// reader, under record paths the bytes' own structure suggests, and stops at the first
// difference in columns, rows, values or errors. The first byte picks the block size the
// stream reads in and which setups are tried.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ReaderTrace.h"

namespace {

const pentra::TXmlStreamSizes kSizes[] = {{1, 4096}, {2, 4096}, {5, 4096}, {61, 4096}, {4096, 4096}, {}};

// A folder of this process for the inputs, removed when the process ends.
struct TFolder {
  TFolder() : path("/dev/shm/pentra-fuzz-stream-" + std::to_string(::getpid())) {
    std::filesystem::create_directories(path);
  }
  ~TFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

std::string FilePath() {
  static const TFolder folder;
  static unsigned long number = 0;
  return folder.path + "/" + std::to_string(++number) + ".xml";  // a new name: no cache knows it
}

void Print(const char* label, const std::vector<std::string>& trace) {
  std::fprintf(stderr, "%s\n", label);
  for (const std::string& line : trace) std::fprintf(stderr, "  %s\n", line.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t choice = data[0];
  const std::string path = FilePath();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::vector<pentra::test::TraceSetup> setups = pentra::test::SetupsOf(path);
  const pentra::TXmlStreamSizes& sizes = kSizes[choice % std::size(kSizes)];
  for (size_t i = (choice >> 3) % setups.size(), tried = 0; tried < 3 && tried < setups.size();
       ++tried, i = (i + 5) % setups.size()) {
    const std::vector<std::string> document = pentra::test::TraceReader(path, setups[i], false);
    const std::vector<std::string> streamed = pentra::test::TraceReader(path, setups[i], true, sizes);
    if (document != streamed) {
      std::fprintf(stderr, "record path \"%s\" sublevel %d record-on \"%s\", blocks of %zu\n",
                   setups[i].recordPath.c_str(), setups[i].sublevel, setups[i].recordOnPath.c_str(),
                   sizes.blockBytes);
      Print("document reader:", document);
      Print("streaming reader:", streamed);
      std::abort();
    }
  }
  std::filesystem::remove(path);
  return 0;
}
