#pragma once
// The parser: the tokenizer's tokens become node records of a store. Parse reads a whole
// document's text; the streaming record reader drives the same builder itself and keeps
// only the records it is after.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "xml/XmlMessages.h"
#include "xml/XmlNode.h"
#include "xml/XmlStore.h"
#include "xml/XmlStringTable.h"

namespace pentra {

class TXmlParser {
public:
  // Stored texts are slices of store.text.
  TXmlParser(TXmlStore& store, TXmlStringTable& strings, const TXmlMessenger& messenger);
  // Parses store.text into store.words. Raises pentra::Error only when the data ends inside
  // a declaration of the document type.
  void Parse();

  // Node records from text that does not live in store.text: the text at base will stand at
  // the offset within the store's text (its own, or the text it borrows).
  void SetTextBase(const char* base, uint32_t offset) {
    textBase_ = base;
    textOffset_ = offset;
  }
  // Empties the store down to the document record, keeping its memory and the strings.
  void Reset();

  // The builder the tokenizer drives (see XmlTokenizer.h).
  void Container(TXmlNodeKind kind, std::string_view name);
  void Attribute(std::string_view name, const char* begin, const char* end, char quote);
  void Open() { open_.push_back({last_, 0}); }
  void Close() { open_.pop_back(); }
  void Text(TXmlNodeKind kind, const char* begin, const char* end);
  bool KeepsText() const { return true; }
  size_t Depth() const { return open_.size() - 1; }
  std::string_view OpenName() const { return strings_.Get(store_.words.Data()[open_.back().record + 1]); }

private:
  struct TOpen {
    uint32_t record;
    uint32_t lastNextSlot;  // the "next sibling" word of the last child, 0 before the first
  };

  void Link(uint32_t record, uint32_t nextSlot);
  TXmlStringId Intern(std::string_view name);
  uint32_t Offset(const char* p) const { return textOffset_ + static_cast<uint32_t>(p - textBase_); }

  TXmlStore& store_;
  TXmlStringTable& strings_;
  const TXmlMessenger& messenger_;
  const char* textBase_;
  uint32_t textOffset_ = 0;
  std::vector<TOpen> open_;
  uint32_t last_ = 0;  // the container that attributes go to
  std::string scratch_;
};

}  // namespace pentra
