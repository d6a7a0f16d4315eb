/*
 * Interns names. Add first checks a 64-entry cache of the last name per length-and-end-character
 * slot, then AddNew looks the text up in an open-addressing table with linear probing. A new text
 * is copied into a character block and given the next identifier, and its case-folded form is
 * interned too. Identifiers are positions in texts starting at 1, and their views stay valid until
 * Clear.
 */
#include "xml/XmlStringTable.h"

#include <array>
#include <deque>
#include <functional>

#include "app/Error.h"
#include "app/TextUtils.h"

namespace pentra {

// Strings live in large character blocks; an open-addressing table of identifiers finds
// them by hash.
struct TXmlStringTable::TImpl {
  static constexpr size_t kBlockSize = 64 * 1024;

  std::deque<std::string> blocks;
  std::vector<std::string_view> texts{std::string_view()};  // index 0: no string
  std::vector<TXmlStringId> folded{0};
  std::vector<TXmlStringId> slots = std::vector<TXmlStringId>(64, 0);
  // The last name added per length and end characters: a document repeats a few names all
  // along, and most of them are found here without hashing.
  std::array<TXmlStringId, 64> recent{};

  static size_t RecentSlot(std::string_view text) {
    if (text.empty()) return 0;
    // For example, "name" gives 4*7 + 'n'*3 + 'e' = 28 + 330 + 101 = 459, and 459 & 63 = 11.
    return (text.size() * 7 + static_cast<unsigned char>(text.front()) * 3 +
            static_cast<unsigned char>(text.back())) & 63;
  }

  static size_t Hash(std::string_view text) { return std::hash<std::string_view>()(text); }

  size_t SlotOf(std::string_view text) const {
    size_t mask = slots.size() - 1;
    // Insert keeps the table at most half full, so an empty slot always ends the probe. The mask
    // works because the size stays a power of two, starting at 64 and doubling.
    for (size_t i = Hash(text) & mask;; i = (i + 1) & mask) {
      TXmlStringId id = slots[i];
      if (id == 0 || texts[id] == text) return i;
    }
  }

  std::string_view Store(std::string_view text) {
    // A text longer than the room left starts a new block. A block is never filled past its
    // capacity, so earlier views into it stay valid.
    if (blocks.empty() || blocks.back().capacity() - blocks.back().size() < text.size()) {
      blocks.emplace_back();
      blocks.back().reserve(std::max(kBlockSize, text.size()));
    }
    std::string& block = blocks.back();
    size_t at = block.size();
    block.append(text);  // never reallocates: capacity was reserved
    return std::string_view(block.data() + at, text.size());
  }

  void Rehash() {
    std::vector<TXmlStringId> grown(slots.size() * 2, 0);
    slots.swap(grown);
    // Each identifier is placed again, and since no text appears twice, SlotOf stops at an empty
    // slot.
    for (TXmlStringId id = 1; id < texts.size(); ++id) slots[SlotOf(texts[id])] = id;
  }

  TXmlStringId Insert(std::string_view text) {
    size_t slot = SlotOf(text);
    if (slots[slot] != 0) return slots[slot];
    TXmlStringId id = static_cast<TXmlStringId>(texts.size());
    texts.push_back(Store(text));
    folded.push_back(id);
    slots[slot] = id;
    // texts.size also counts entry 0. Doubling once more than half the slots are used keeps probes
    // short.
    if (texts.size() * 2 > slots.size()) Rehash();
    return id;
  }
};

TXmlStringTable::TXmlStringTable() : impl_(std::make_unique<TImpl>()) {}
TXmlStringTable::~TXmlStringTable() = default;

TXmlStringId TXmlStringTable::Add(std::string_view text) {
  TXmlStringId& recent = impl_->recent[TImpl::RecentSlot(text)];
  if (recent != 0 && impl_->texts[recent] == text) return recent;
  recent = AddNew(text);
  return recent;
}

TXmlStringId TXmlStringTable::AddNew(std::string_view text) {
  size_t before = impl_->texts.size();
  TXmlStringId id = impl_->Insert(text);
  if (impl_->texts.size() != before) {
    std::string fold = FoldCase(text);
    // A new folded form becomes an entry of its own, and Insert has already made its folded
    // identifier itself.
    TXmlStringId foldId = fold == text ? id : impl_->Insert(fold);
    impl_->folded[id] = foldId;
  }
  return id;
}

std::optional<TXmlStringId> TXmlStringTable::Find(std::string_view text) const {
  TXmlStringId id = impl_->slots[impl_->SlotOf(text)];
  if (id == 0) return std::nullopt;
  return id;
}

std::string_view TXmlStringTable::Get(TXmlStringId id) const {
  if (id == 0 || id >= impl_->texts.size()) throw Error("string ID not found");
  return impl_->texts[id];
}

TXmlStringId TXmlStringTable::FoldedId(TXmlStringId id) const {
  if (id == 0 || id >= impl_->folded.size()) throw Error("string ID not found");
  return impl_->folded[id];
}

std::optional<TXmlStringId> TXmlStringTable::FindFolded(std::string_view name) const {
  return Find(FoldCase(name));
}

size_t TXmlStringTable::Count() const { return impl_->texts.size() - 1; }

void TXmlStringTable::Clear() { impl_ = std::make_unique<TImpl>(); }

}  // namespace pentra
