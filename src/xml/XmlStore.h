#pragma once
// The node store of a document: the decoded text (UTF-8) that values are slices of, and
// one growing array of 32-bit words holding every node record. Records link by word
// position, so a node costs a few words and no heap allocation of its own.
//
// Container record (element, declaration, document type and its declarations, and the
// document itself at position kDocumentRecord):
//   [0] kind | flags | attribute count   [1] name id   [2] parent   [3] next sibling
//   then 3 words per attribute: name id, text offset, text length
//   (the top bit of the length marks a single quote). The first child, when the flag
//   kHasChildren is set, is the record that follows the attributes.
// Text record (character data, CDATA, comment, instruction, quoted text):
//   [0] kind   [1] next sibling   [2] text offset   [3] text length
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "xml/XmlNode.h"

namespace pentra {

namespace xmlrec {
constexpr uint32_t kNone = 0;
constexpr uint32_t kDocumentRecord = 1;
constexpr uint32_t kKindMask = 0xFF;
constexpr uint32_t kHasChildren = 0x100;
constexpr uint32_t kAttributeCountShift = 9;
constexpr uint32_t kMaxAttributes = (1u << (32 - kAttributeCountShift)) - 1;
constexpr uint32_t kContainerWords = 4;
constexpr uint32_t kTextWords = 4;
constexpr uint32_t kAttributeWords = 3;
constexpr uint32_t kSingleQuote = 0x80000000u;
constexpr uint32_t kLengthMask = 0x7FFFFFFFu;

inline bool IsContainerKind(TXmlNodeKind kind) {
  switch (kind) {
    case TXmlNodeKind::Element:
    case TXmlNodeKind::Declaration:
    case TXmlNodeKind::DocType:
    case TXmlNodeKind::DtdElement:
    case TXmlNodeKind::DtdAttList:
    case TXmlNodeKind::DtdEntity:
    case TXmlNodeKind::DtdNotation:
    case TXmlNodeKind::Unknown:
      return true;
    default:
      return false;
  }
}
}  // namespace xmlrec

// Asks the system to back a large buffer with huge pages: filling it then takes a few
// hundred page faults instead of one per 4 KiB. Small buffers and systems without the
// feature are left as they are.
void AdviseHugePages(void* data, size_t bytes);

// A growing array of words. Large blocks come from the system's page allocator, so growing
// in place does not copy and reserved but untouched words cost no memory.
class TWordArena {
public:
  TWordArena() = default;
  uint32_t Size() const { return size_; }
  uint32_t* Data() { return words_.get(); }
  const uint32_t* Data() const { return words_.get(); }
  void Reserve(size_t words);
  // Appends count zeroed words and returns the position of the first.
  uint32_t Append(uint32_t count) {
    if (capacity_ - size_ < count) Grow(count);
    uint32_t at = size_;
    size_ += count;
    for (uint32_t i = at; i < size_; ++i) words_[i] = 0;
    return at;
  }
  // Drops the words from size on, keeping the memory.
  void Truncate(uint32_t size) { size_ = std::min(size_, size); }
  void ShrinkToFit();
  void Clear();

private:
  struct TFree {
    void operator()(uint32_t* p) const { std::free(p); }
  };
  void Grow(uint32_t count);
  void Resize(size_t capacity);

  std::unique_ptr<uint32_t[], TFree> words_;
  size_t capacity_ = 0;
  uint32_t size_ = 0;
};

class TXmlStore {
public:
  std::string text;  // the document's characters as UTF-8
  // Characters that live elsewhere and stand in for text while set: a streamed record's,
  // left in the stream's buffer for as long as the record is held.
  std::string_view borrowed;
  TWordArena words;
  size_t elementCount = 0;

  const uint32_t* W() const { return words.Data(); }
  TXmlNodeKind KindAt(uint32_t record) const {
    return static_cast<TXmlNodeKind>(W()[record] & xmlrec::kKindMask);
  }
  bool IsContainerAt(uint32_t record) const { return xmlrec::IsContainerKind(KindAt(record)); }
  uint32_t AttributeCount(uint32_t container) const { return W()[container] >> xmlrec::kAttributeCountShift; }
  uint32_t FirstAttributeAt(uint32_t container) const { return container + xmlrec::kContainerWords; }
  bool IsAttributeSlot(uint32_t index, uint32_t parent) const {
    return index >= parent + xmlrec::kContainerWords &&
           index < parent + xmlrec::kContainerWords + xmlrec::kAttributeWords * AttributeCount(parent);
  }
  uint32_t FirstChildAt(uint32_t container) const {
    if (!(W()[container] & xmlrec::kHasChildren)) return xmlrec::kNone;
    return container + xmlrec::kContainerWords + xmlrec::kAttributeWords * AttributeCount(container);
  }
  // The children that carry a container's value: its text runs and CDATA sections, in
  // order; the first of them is its value child.
  uint32_t ValueChildAt(uint32_t container) const { return TextRunFrom(FirstChildAt(container)); }
  uint32_t NextTextRunAt(uint32_t run) const { return TextRunFrom(NextAt(run)); }
  uint32_t NextAt(uint32_t record) const { return W()[record + (IsContainerAt(record) ? 3 : 1)]; }
  // The text of a text record.
  std::string_view TextOf(uint32_t record) const { return TextAt(W()[record + 2], W()[record + 3]); }
  std::string_view TextAt(uint32_t offset, uint32_t length) const {
    return std::string_view((borrowed.data() ? borrowed.data() : text.data()) + offset, length);
  }
  void Clear() {
    text = std::string();
    borrowed = {};
    words.Clear();
    elementCount = 0;
  }

private:
  uint32_t TextRunFrom(uint32_t record) const {
    for (; record; record = NextAt(record)) {
      TXmlNodeKind kind = KindAt(record);
      if (kind == TXmlNodeKind::CharData || kind == TXmlNodeKind::CData) return record;
    }
    return xmlrec::kNone;
  }
};

}  // namespace pentra
