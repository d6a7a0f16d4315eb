#pragma once
// Compressed copies of test data, made by the command-line tools of each form (gzip, zstd,
// xz, bzip2), which the build machine's setup installs.
#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "TempDir.h"

namespace pentra::testing {

struct CompressionTool {
  std::string name;       // as the program calls the form
  std::string suffix;     // of the file the tool writes
  std::string command;    // compresses standard input to standard output
};

inline const std::vector<CompressionTool>& CompressionTools() {
  static const std::vector<CompressionTool> tools = {
      {"gzip", ".gz", "gzip -c"}, {"zstd", ".zst", "zstd -q -c"}, {"xz", ".xz", "xz -c"}, {"bzip2", ".bz2", "bzip2 -c"}};
  return tools;
}

// The bytes the tool makes of the given bytes.
inline std::string Compressed(const TempDir& dir, const CompressionTool& tool, const std::string& bytes) {
  const std::string plain = dir.Write("compress-input", bytes);
  const std::string packed = dir.Path("compress-output");
  if (::system((tool.command + " < '" + plain + "' > '" + packed + "'").c_str()) != 0)
    throw std::runtime_error(tool.command + " failed: is the tool installed (scripts/setup.sh)?");
  return ReadAll(packed);
}

}  // namespace pentra::testing
