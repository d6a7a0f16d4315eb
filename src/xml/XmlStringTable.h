#pragma once
// Names interned once per document. Every element, attribute and declaration name of a
// document is stored here a single time; nodes keep its identifier. Each identifier also
// knows the identifier of its case-folded form, so two names match ignoring case exactly
// when their folded identifiers are equal.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pentra {

using TXmlStringId = uint32_t;  // 0 stands for "no string"

class TXmlStringTable {
public:
  TXmlStringTable();
  ~TXmlStringTable();
  TXmlStringTable(const TXmlStringTable&) = delete;
  TXmlStringTable& operator=(const TXmlStringTable&) = delete;

  // The identifier of text, adding it when it is new.
  TXmlStringId Add(std::string_view text);
  // The identifier of text when it is in the table.
  std::optional<TXmlStringId> Find(std::string_view text) const;
  // The text of an identifier; raises "string ID not found" for an unknown one.
  std::string_view Get(TXmlStringId id) const;
  // The identifier of the case-folded form of id's text (itself when already folded).
  TXmlStringId FoldedId(TXmlStringId id) const;
  // The folded identifier that a name would have, when any stored name folds to it.
  std::optional<TXmlStringId> FindFolded(std::string_view name) const;

  size_t Count() const;
  void Clear();

private:
  // Add without the table of recent names: finds or stores text in the hash table.
  TXmlStringId AddNew(std::string_view text);

  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};

}  // namespace pentra
