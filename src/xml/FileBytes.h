#pragma once
// The content of a source file as a stream of bytes: the file's own bytes, or, for a file
// compressed as gzip, zstd, xz or bzip2 (known by its first bytes, whatever its name), what
// it unpacks to, unpacked a block at a time as it is read, never to disk. Members written one
// after the other read as one content; zero bytes after the last member are padding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Error.h"
#include "xml/Decompressor.h"

namespace pentra {

// Compressed data that is damaged, cut off, or followed by bytes that are none: the text
// says which and at what byte of the file ("its gzip data is damaged at byte 812 ...").
class TCompressedDataError : public Error {
public:
  using Error::Error;
};

class TFileBytes {
public:
  // Opens the file; raises "Cannot open file "path": " and the file system's reason.
  explicit TFileBytes(const std::string& path);
  ~TFileBytes();
  TFileBytes(const TFileBytes&) = delete;
  TFileBytes& operator=(const TFileBytes&) = delete;

  TCompression Compression() const { return compression_; }
  // Up to n bytes of the content, at least one unless the content has ended (0). Raises
  // TCompressedDataError once the content before the fault has been read.
  size_t Read(char* into, size_t n);
  // Reads the rest of the content into text; false with the fault's text in failure when
  // the compressed data fails, the content before it appended all the same.
  bool ReadRest(std::string& text, std::string& failure);
  // Bytes of the file taken in so far, and in all: the progress of a compressed file.
  int64_t FileOffset() const { return inputOffset_ + static_cast<int64_t>(inputBegin_); }
  int64_t FileSize() const { return fileSize_; }

private:
  size_t ReadFile(char* into, size_t n);
  // Whether at least n bytes of input wait, reading more as needed; fewer only at the end.
  bool HaveInput(size_t n);
  // After a member: the next one, or the end of the content; raises for bytes that are neither.
  void StartNextMember();
  size_t Unpack(char* into, size_t n);
  [[noreturn]] void Fail(const std::string& what) const;

  int descriptor_;
  int64_t fileSize_ = 0;
  TCompression compression_ = TCompression::None;
  std::unique_ptr<TDecompressor> decompressor_;
  std::vector<char> input_;      // bytes of the file read and not yet taken in
  size_t inputBegin_ = 0;
  size_t inputEnd_ = 0;
  int64_t inputOffset_ = 0;      // of input_[0] in the file
  bool fileEnded_ = false;
  bool inMember_ = true;
  bool ended_ = false;
  std::string damage_;           // met while unpacking; raised once the bytes before it are read
};

}  // namespace pentra
