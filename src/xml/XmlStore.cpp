/*
 * Manages the word arena's memory. It grows the arena by half again, caps it at UINT32_MAX words
 * so that positions fit in 32 bits, shrinks it, releases it, and advises huge pages after each
 * resize.
 */
#include "xml/XmlStore.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include <sys/mman.h>

#include "app/Error.h"

namespace pentra {

void AdviseHugePages(void* data, size_t bytes) {
  constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
  // Only whole 2 MiB pages inside the buffer are advised: begin rounds up and end rounds down. For
  // example, a 3 MiB buffer at 1 MiB gets the one page from 2 MiB to 4 MiB.
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kHugePage - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

void TWordArena::Reserve(size_t words) {
  if (words > capacity_) Resize(words);
}

void TWordArena::Grow(uint32_t count) {
  size_t needed = size_t(size_) + count;
  if (needed > UINT32_MAX) throw Error("XML document too large: more than 4294967295 node words");
  Resize(std::max(needed, capacity_ + capacity_ / 2 + 1024));
}

void TWordArena::Resize(size_t capacity) {
  capacity = std::min<size_t>(capacity, UINT32_MAX);
  void* grown = std::realloc(words_.get(), capacity * sizeof(uint32_t));
  if (!grown) throw std::bad_alloc();
  // realloc already owns or freed the old block, so the old pointer is released rather than freed.
  words_.release();
  words_.reset(static_cast<uint32_t*>(grown));
  capacity_ = capacity;
  AdviseHugePages(grown, capacity * sizeof(uint32_t));
}

void TWordArena::ShrinkToFit() {
  if (size_ > 0 && size_ < capacity_) Resize(size_);
}

void TWordArena::Clear() {
  words_.reset();
  capacity_ = 0;
  size_ = 0;
}

}  // namespace pentra
