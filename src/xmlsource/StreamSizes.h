#pragma once
// In what sizes a streaming reader reads its file and holds its text.
#include <cstddef>

namespace pentra {

struct TXmlStreamSizes {
  size_t blockBytes = size_t(1) << 20;  // read from the file at a time
  size_t chunkBytes = size_t(2) << 20;  // of memory for the text at a time (one huge page)
};

}  // namespace pentra
