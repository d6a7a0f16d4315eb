#include "xmlsource/XmlFileText.h"

#include <cstring>

namespace pentra {

namespace {

// The address range a compressed file's text may take: its size is known only once it is
// unpacked. Only the chunks in use take memory.
constexpr size_t kCompressedTextBytes = size_t(1) << 40;

}  // namespace

TXmlFileText::TXmlFileText(const std::string& path, const TXmlMessenger& messenger, const TXmlStreamSizes& sizes)
    : file_(path), messenger_(messenger), blockBytes_(sizes.blockBytes), head_(ReadHead()), decoder_(head_, messenger) {
  // A byte becomes at most three bytes of text.
  const size_t fileText = file_.Compression() == TCompression::None
                              ? 3 * (static_cast<size_t>(file_.FileSize()) + blockBytes_) + 64
                              : kCompressedTextBytes;
  const size_t capacity = decoder_.HasText() ? fileText : 0;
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
  try {
    return file_.Read(into, n);
  } catch (const TCompressedDataError& error) {
    if (messenger_.Take(TXmlMessageLevel::Fail)) messenger_.Send(TXmlMessageLevel::Fail, error.what());
    return 0;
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
