#pragma once
// What tells a changed file from an unchanged one: its last-write time to the nanosecond
// and its size. (A time text of one second would miss a file rewritten within the second.)
#include <cstdint>
#include <string>

namespace pentra {

struct TFileStamp {
  int64_t writeTimeNs = 0;
  int64_t size = 0;
  bool operator==(const TFileStamp&) const = default;
};

// Raises "Can not find file: " + path when the file cannot be read.
TFileStamp ReadFileStamp(const std::string& path);

}  // namespace pentra
