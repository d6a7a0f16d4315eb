#pragma once
// Walks the elements a chain of names reaches below a start element, in document order:
// every child element named like the first step, in each of them every child named like the
// second, and so on; the elements of the last step are the ones the cursor stands on. Names
// match ignoring case (by folded identifiers). The walk climbs back through the elements'
// parents, so it holds no list and copies freely.
#include <cstddef>
#include <vector>

#include "xml/XmlNode.h"

namespace pentra {

class TElementPathCursor {
public:
  TElementPathCursor() = default;
  // Stands on the first element steps reach below start (none for no steps, or a name the
  // document does not hold: the identifier 0). steps must outlive the cursor.
  TElementPathCursor(const TXmlElement& start, const std::vector<TXmlStringId>& steps);

  explicit operator bool() const { return bool(element_); }
  const TXmlElement& Element() const { return element_; }
  void Next();
  // The elements from the current one to the last.
  size_t CountRemaining() const;

private:
  // The first element of the last step from the children of parent at level on, from
  // candidate on; climbs back out of parents whose children hold none.
  void Seek(TXmlElement parent, TXmlElement candidate, size_t level);

  const std::vector<TXmlStringId>* steps_ = nullptr;
  TXmlElement start_;
  TXmlElement element_;
};

// The first child element of parent whose folded name is folded; none for the id 0.
TXmlElement FirstChildNamed(const TXmlElement& parent, TXmlStringId folded);

}  // namespace pentra
