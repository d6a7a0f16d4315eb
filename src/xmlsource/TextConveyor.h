#pragma once
// Text that grows at its end and is given up at its start, at addresses that never change:
// a reader keeps its pointers into the text while more is appended behind it.
//
// The conveyor reserves the address range of the longest text it may have to hold, and takes
// memory for it in chunks. A chunk whose text has been given up is moved (its pages, not its
// bytes) to the end to hold new text, so a text of any length lives in the few chunks in use
// at once and is never copied or cleared.
#include <cstddef>
#include <vector>

namespace pentra {

class TTextConveyor {
public:
  // Room for a text of up to capacity characters, taken in chunks of chunkBytes (rounded up
  // to whole pages).
  TTextConveyor(size_t capacity, size_t chunkBytes);
  ~TTextConveyor();
  TTextConveyor(const TTextConveyor&) = delete;
  TTextConveyor& operator=(const TTextConveyor&) = delete;

  // Position 0 of the text, and its end.
  const char* Begin() const { return base_; }
  const char* End() const { return end_; }
  // Writable room for n more characters at the end.
  char* Room(size_t n);
  // The first n characters of the room now belong to the text.
  void Grow(size_t n) { end_ += n; }
  // The text before upTo is not read again; its memory may hold later text.
  void Release(const char* upTo);

private:
  static constexpr size_t kSpareChunks = 4;

  void AddChunk();

  char* base_ = nullptr;       // the reserved range
  size_t reserved_ = 0;
  size_t chunk_;
  char* end_ = nullptr;        // of the text
  char* inUse_ = nullptr;      // first chunk still in use
  char* mapped_ = nullptr;     // end of the chunks in use
  std::vector<char*> spare_;   // chunks given up, still at their old place
};

}  // namespace pentra
