#include "xmlsource/LineCount.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "app/Error.h"
#include "app/FileUtils.h"
#include "app/TextUtils.h"
#include "xml/FileBytes.h"
#include "xmlsource/FileStamp.h"

namespace pentra {

namespace {

// Blocks of 1 MiB count as fast as any larger block and keep the buffer warm in the cache.
constexpr size_t kBlockSize = 1048576;

// How line feeds look in the file: one byte, or a 16-bit unit in either byte order.
struct LineFeedUnit {
  size_t width = 1;
  size_t feedByte = 0;  // position of the 0x0A byte inside a unit
  size_t skip = 0;      // byte-order mark to leave out
};

LineFeedUnit UnitOf(std::string_view head, size_t fileSize) {
  const std::string encoding = DetectEncoding(head, fileSize);
  const bool marked = head.size() >= 2 && (static_cast<unsigned char>(head[0]) == 0xFF ||
                                           static_cast<unsigned char>(head[0]) == 0xFE);
  if (encoding == "Unicode") return {2, 0, marked ? 2u : 0u};
  if (encoding == "Unicode Big Endian") return {2, 1, marked ? 2u : 0u};
  return {};
}

// A whole block of the content, or what is left of it; the content of compressed data
// that fails ends where it fails.
size_t ReadBlock(TFileBytes& file, char* block) {
  size_t filled = 0;
  try {
    while (filled < kBlockSize)
      if (const size_t got = file.Read(block + filled, kBlockSize - filled); got > 0)
        filled += got;
      else
        break;
  } catch (const TCompressedDataError&) {
  }
  return filled;
}

}  // namespace

int64_t CountFileLines(const std::string& path) {
  TFileBytes file(path);
  const auto block = std::make_unique_for_overwrite<char[]>(kBlockSize);

  int64_t lines = 0;
  LineFeedUnit unit;
  bool first = true;
  bool endsWithFeed = true;  // an empty file has no unfinished last line
  size_t read = 0;
  // Blocks are an even number of bytes, so 16-bit units never straddle two blocks.
  while ((read = ReadBlock(file, block.get())) > 0) {
    size_t start = 0;
    if (first) {
      unit = UnitOf(std::string_view(block.get(), std::min<size_t>(read, 4)), static_cast<size_t>(file.FileSize()));
      start = std::min(unit.skip, read);
      first = false;
    }
    if (start == read) continue;
    if (unit.width == 1) {
      lines += CountLineFeeds(std::string_view(block.get() + start, read - start));
      endsWithFeed = block[read - 1] == '\n';
      continue;
    }
    for (size_t i = start; i + 1 < read; i += 2) {
      const bool feed = block[i + unit.feedByte] == '\n' && block[i + 1 - unit.feedByte] == 0;
      lines += feed;
      endsWithFeed = feed;
    }
  }
  return endsWithFeed ? lines : lines + 1;
}

int64_t CachedLineCount(const std::string& path) {
  struct Entry {
    TFileStamp stamp;
    int64_t lines;
  };
  static std::mutex lock;
  static std::unordered_map<std::string, Entry> counts;

  const TFileStamp stamp = ReadFileStamp(path);
  {
    std::lock_guard guard(lock);
    const auto found = counts.find(path);
    if (found != counts.end() && found->second.stamp == stamp) return found->second.lines;
  }
  const int64_t lines = CountFileLines(path);
  std::lock_guard guard(lock);
  counts[path] = {stamp, lines};
  return lines;
}

}  // namespace pentra
