#include "xmlsource/XmlFileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/Error.h"

namespace pentra {

TXmlFileText::TFile::TFile(const std::string& path) : descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
  if (descriptor < 0) throw Error("Cannot open file \"" + path + "\": " + std::strerror(errno));
  posix_fadvise(descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);
}

TXmlFileText::TFile::~TFile() { ::close(descriptor); }

TXmlFileText::TXmlFileText(const std::string& path, const TXmlMessenger& messenger, const TXmlStreamSizes& sizes)
    : file_(path), blockBytes_(sizes.blockBytes), head_(ReadHead()), decoder_(head_, messenger) {
  struct stat info {};
  fstat(file_.descriptor, &info);
  // A byte becomes at most three bytes of text.
  const size_t capacity = decoder_.HasText() ? 3 * (static_cast<size_t>(info.st_size) + blockBytes_) + 64 : 0;
  conveyor_ = std::make_unique<TTextConveyor>(capacity, sizes.chunkBytes);
  if (decoder_.HasText()) {
    const std::string_view bytes = std::string_view(head_).substr(decoder_.MarkLength());
    std::memcpy(conveyor_->Room(bytes.size()), bytes.data(), bytes.size());
    held_ = bytes.size();
  }
  head_ = std::string();
  if (!decoder_.HasText()) ended_ = true;
}

size_t TXmlFileText::Read(char* into, size_t n) {
  for (;;) {
    const ssize_t got = ::read(file_.descriptor, into, n);
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR) throw Error(std::string("Cannot read the XML file: ") + std::strerror(errno));
  }
}

std::string TXmlFileText::ReadHead() {
  std::string head;
  while (!TXmlTextDecoder::Decides(head, atFileEnd_)) {
    const size_t at = head.size();
    head.resize(at + blockBytes_);
    const size_t got = Read(head.data() + at, blockBytes_);
    head.resize(at + got);
    atFileEnd_ = got == 0;
  }
  return head;
}

// The bytes read wait behind the end of the text until they are decoded: text that is its
// own UTF-8 stays where it was read; other text is decoded into its place.
bool TXmlFileText::Extend(const char*& end) {
  while (!ended_) {
    if (!atFileEnd_) {
      char* room = conveyor_->Room(held_ + blockBytes_);
      const size_t got = Read(room + held_, blockBytes_);
      atFileEnd_ = got == 0;
      held_ += got;
    }
    const char* before = conveyor_->End();
    char* raw = conveyor_->Room(held_);
    const TXmlTextDecoder::TPart part = decoder_.Decode(std::string_view(raw, held_), atFileEnd_, decoded_);
    const size_t rest = held_ - part.used;
    if (part.asIs) {
      conveyor_->Grow(part.used);
    } else {
      char kept[8];
      std::memcpy(kept, raw + part.used, rest);
      char* room = conveyor_->Room(decoded_.size() + rest);
      std::memcpy(room, decoded_.data(), decoded_.size());
      std::memcpy(room + decoded_.size(), kept, rest);
      conveyor_->Grow(decoded_.size());
    }
    held_ = rest;
    if (atFileEnd_ && held_ == 0) {
      ended_ = true;
      decoder_.Finish();
    }
    if (conveyor_->End() > before) {
      end = conveyor_->End();
      return true;
    }
  }
  return false;
}

void TXmlFileText::DecodeRest() {
  const char* end = conveyor_->End();
  while (Extend(end)) conveyor_->Release(end);
}

}  // namespace pentra
