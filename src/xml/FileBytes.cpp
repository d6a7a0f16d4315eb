/*
 * Reads a file through a growable input buffer. The constructor reads the head, decides the
 * compression form and builds its decoder. Read then either passes bytes through or unpacks them,
 * moving from member to member and accepting only zero bytes after the last member. Faults in the
 * compressed data are kept until the bytes unpacked before them have been returned, then raised as
 * TCompressedDataError by Fail. ReadRest gathers the whole content into a string.
 */
#include "xml/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace pentra {

namespace {

// Compressed input read from the file at a time.
constexpr size_t kInputBytes = size_t(256) << 10;

}  // namespace

TFileBytes::TFileBytes(const std::string& path) : descriptor_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
  if (descriptor_ < 0) throw Error("Cannot open file \"" + path + "\": " + std::strerror(errno));
  // Only a hint; its result is ignored.
  posix_fadvise(descriptor_, 0, 0, POSIX_FADV_SEQUENTIAL);
  struct stat info {};
  // If fstat fails, fileSize_ stays 0.
  if (fstat(descriptor_, &info) == 0) fileSize_ = info.st_size;
  input_.resize(kInputBytes);
  // A file shorter than the magic is classified on whatever bytes it has.
  HaveInput(kCompressionMagicBytes);
  compression_ = CompressionOf(std::string_view(input_.data(), inputEnd_));
  decompressor_ = TDecompressor::For(compression_);
}

TFileBytes::~TFileBytes() { ::close(descriptor_); }

size_t TFileBytes::ReadFile(char* into, size_t n) {
  for (;;) {
    const ssize_t got = ::read(descriptor_, into, n);
    // A result of 0 is the file's end; EINTR is retried, other errors raise.
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR) throw Error(std::string("Cannot read the XML file: ") + std::strerror(errno));
  }
}

bool TFileBytes::HaveInput(size_t n) {
  while (inputEnd_ - inputBegin_ < n && !fileEnded_) {
    // The buffer is full and nothing has been taken from it, so only growing makes room: 256 KiB
    // becomes 512 KiB.
    if (inputEnd_ == input_.size() && inputBegin_ == 0) input_.resize(2 * input_.size());
    // With begin 200 KiB and end 256 KiB, the 56 KiB waiting move to the front and inputOffset_
    // grows by 200 KiB, so FileOffset does not change.
    if (inputEnd_ == input_.size()) {  // the waiting bytes move to the front
      std::memmove(input_.data(), input_.data() + inputBegin_, inputEnd_ - inputBegin_);
      inputOffset_ += static_cast<int64_t>(inputBegin_);
      inputEnd_ -= inputBegin_;
      inputBegin_ = 0;
    }
    const size_t got = ReadFile(input_.data() + inputEnd_, input_.size() - inputEnd_);
    fileEnded_ = got == 0;
    inputEnd_ += got;
  }
  return inputEnd_ - inputBegin_ >= n;
}

size_t TFileBytes::Read(char* into, size_t n) {
  if (compression_ != TCompression::None) return Unpack(into, n);
  // The head already read stays in input_ and is served first; after that a plain file is read
  // straight into the caller's buffer.
  if (inputBegin_ < inputEnd_) {  // the head read to know the form
    const size_t taken = std::min(n, inputEnd_ - inputBegin_);
    std::memcpy(into, input_.data() + inputBegin_, taken);
    inputBegin_ += taken;
    return taken;
  }
  const size_t got = fileEnded_ ? 0 : ReadFile(into, n);
  // Advancing inputOffset_ keeps FileOffset counting bytes that never pass through input_.
  inputOffset_ += static_cast<int64_t>(got);
  return got;
}

size_t TFileBytes::Unpack(char* into, size_t n) {
  size_t made = 0;
  // A Step may consume only headers and make nothing, so the loop runs until some output is made
  // or the content ends.
  while (made == 0 && !ended_) {
    // Damage from the previous call is raised here, after that call's output was returned.
    if (!damage_.empty()) Fail("is damaged at byte " + std::to_string(FileOffset()) + " (" + damage_ + ")");
    if (!inMember_) {
      StartNextMember();
      continue;
    }
    if (inputBegin_ == inputEnd_ && !HaveInput(1))
      Fail("is cut off: the file ends inside it, at byte " + std::to_string(FileOffset()));
    const TDecompressor::TStep step =
        decompressor_->Step(input_.data() + inputBegin_, inputEnd_ - inputBegin_, into, n);
    inputBegin_ += step.used;
    made += step.made;
    damage_ = step.damage;
    inMember_ = !step.memberEnded;
    // a decoder that takes nothing in and gives nothing out waits for more input
    if (step.used == 0 && step.made == 0 && inMember_ && damage_.empty() &&
        !HaveInput(inputEnd_ - inputBegin_ + 1))
      Fail("is cut off: the file ends inside it, at byte " + std::to_string(FileOffset()));
  }
  return made;
}

void TFileBytes::StartNextMember() {
  HaveInput(kCompressionMagicBytes);
  // Nothing after the member means the content has ended cleanly.
  if (inputBegin_ == inputEnd_) {
    ended_ = true;
    return;
  }
  // Only another member of the same form continues the content.
  if (CompressionOf(std::string_view(input_.data() + inputBegin_, inputEnd_ - inputBegin_)) == compression_) {
    decompressor_->Restart();
    inMember_ = true;
    return;
  }
  const int64_t end = FileOffset();
  // Every byte after the last member must be zero. A member ending at byte 900 of a 1000-byte file
  // followed by a nonzero byte reports 100 bytes that are no data.
  while (HaveInput(1)) {  // padding: zero bytes to the end of the file
    if (input_[inputBegin_] != 0)
      Fail("ends at byte " + std::to_string(end) + ", and the " + std::to_string(fileSize_ - end) +
           " bytes after it are no " + CompressionName(compression_) + " data");
    ++inputBegin_;
  }
  ended_ = true;
}

bool TFileBytes::ReadRest(std::string& text, std::string& failure) {
  for (;;) {
    // Growth doubles the capacity and adds 256 KiB, so an empty string first gets 256 KiB.
    if (text.size() == text.capacity()) text.reserve(2 * text.capacity() + kInputBytes);
    const size_t at = text.size();
    // Sizing the string to its capacity lets Read write into its storage; the excess is cut back
    // right after.
    text.resize(text.capacity());
    size_t got = 0;
    try {
      got = Read(text.data() + at, text.size() - at);
    } catch (const TCompressedDataError& error) {
      text.resize(at);
      failure = error.what();
      return false;
    }
    text.resize(at + got);
    if (got == 0) return true;
  }
}

void TFileBytes::Fail(const std::string& what) const {
  throw TCompressedDataError(std::string("its ") + CompressionName(compression_) + " data " + what);
}

}  // namespace pentra
