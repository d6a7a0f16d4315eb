#pragma once
// In what sizes a streaming reader reads its file and holds its text.
#include <cstddef>

namespace pentra {

struct TXmlStreamSizes {
  size_t blockBytes = size_t(1) << 20;  // read from the file at a time
  size_t chunkBytes = size_t(2) << 20;  // of memory for the text at a time (one huge page)
  // A file of at least this size has its rows counted on a thread of its own while they
  // are read; a smaller one is counted first, in a few milliseconds, so that a file the
  // count finds broken fails to open, as it does when read whole.
  size_t countBesideBytes = size_t(8) << 20;
};

}  // namespace pentra
