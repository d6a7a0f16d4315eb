#pragma once
// Counting the lines of a file, and the process-wide cache of those counts.
#include <cstdint>
#include <string>

namespace pentra {

// Line feeds of the file's content (unpacked when it is compressed), read block by block; UTF-16 files (by byte-order mark or
// zero bytes) count line-feed code units of their byte order. A last line without a final
// line feed counts as a line.
int64_t CountFileLines(const std::string& path);

// The line count of a file, counted again only when the file changed since the last call.
int64_t CachedLineCount(const std::string& path);

}  // namespace pentra
