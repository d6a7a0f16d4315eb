#pragma once
// Walks the children of an element that bear one name (ignoring case): first its matching
// attributes, then its matching child elements, in document order, without building a list.
#include <cstddef>

#include "xml/XmlNode.h"

namespace pentra {

class TNamedChildCursor {
public:
  TNamedChildCursor() = default;
  // Stands on the first child of parent named foldedName (a case-folded name identifier of
  // the parent's document; 0 matches nothing).
  TNamedChildCursor(const TXmlElement& parent, TXmlStringId foldedName);

  explicit operator bool() const { return bool(attribute_) || bool(element_); }
  // The attribute or element the cursor stands on.
  TXmlNode Node() const { return attribute_ ? TXmlNode(attribute_) : TXmlNode(element_); }
  void Next();
  // The matches from the current one to the last.
  size_t CountRemaining() const;

private:
  void SkipToMatchingAttribute();
  void SkipToMatchingElement();

  TXmlElement parent_;
  TXmlStringId name_ = 0;
  TXmlAttribute attribute_;
  TXmlElement element_;
};

}  // namespace pentra
