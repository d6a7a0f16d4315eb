#include "xmlsource/TextConveyor.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "app/Error.h"

namespace pentra {

namespace {

size_t RoundUp(size_t n, size_t unit) { return (n + unit - 1) / unit * unit; }

[[noreturn]] void Fail(const char* what) {
  throw Error(std::string("Cannot hold the text of the file (") + what + "): " + std::strerror(errno));
}

}  // namespace

TTextConveyor::TTextConveyor(size_t capacity, size_t chunkBytes)
    : chunk_(RoundUp(chunkBytes, static_cast<size_t>(sysconf(_SC_PAGESIZE)))) {
  reserved_ = RoundUp(capacity, chunk_) + chunk_;
  // Reserved without memory; aligned to the chunk size, so a chunk can be one huge page.
  const size_t slack = chunk_;
  void* range = mmap(nullptr, reserved_ + slack, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (range == MAP_FAILED) Fail("reserve");
  const uintptr_t start = reinterpret_cast<uintptr_t>(range);
  const uintptr_t aligned = RoundUp(start, chunk_);
  if (aligned > start) munmap(range, aligned - start);
  if (aligned + reserved_ < start + reserved_ + slack)
    munmap(reinterpret_cast<void*>(aligned + reserved_), start + slack - aligned);
  base_ = reinterpret_cast<char*>(aligned);
  end_ = inUse_ = mapped_ = base_;
}

TTextConveyor::~TTextConveyor() {
  for (char* chunk : spare_) munmap(chunk, chunk_);
  // The chunks moved away from below inUse_ left holes there that are no longer ours.
  munmap(inUse_, base_ + reserved_ - inUse_);
}

char* TTextConveyor::Room(size_t n) {
  while (static_cast<size_t>(mapped_ - end_) < n) AddChunk();
  return end_;
}

void TTextConveyor::AddChunk() {
  if (mapped_ + chunk_ > base_ + reserved_) {
    errno = ENOMEM;
    Fail("longer than reserved");
  }
  if (!spare_.empty()) {
    void* moved = mremap(spare_.back(), chunk_, chunk_, MREMAP_MAYMOVE | MREMAP_FIXED, mapped_);
    if (moved == MAP_FAILED) Fail("move");
    spare_.pop_back();
  } else {
    void* fresh = mmap(mapped_, chunk_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (fresh == MAP_FAILED) Fail("map");
    madvise(fresh, chunk_, MADV_HUGEPAGE);
  }
  mapped_ += chunk_;
}

void TTextConveyor::Release(const char* upTo) {
  const char* limit = upTo < end_ ? upTo : end_;
  while (inUse_ + chunk_ <= limit) {
    // a few chunks wait to be moved up; the memory of more (after a huge text) goes back
    if (spare_.size() < kSpareChunks)
      spare_.push_back(inUse_);
    else
      munmap(inUse_, chunk_);
    inUse_ += chunk_;
  }
}

}  // namespace pentra
