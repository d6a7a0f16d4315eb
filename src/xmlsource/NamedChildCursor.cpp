/*
 * The cursor holds at most one position: while an attribute matches, element_ stays empty, and
 * Next only moves into the elements once the attributes run out.
 */
#include "xmlsource/NamedChildCursor.h"

namespace pentra {

TNamedChildCursor::TNamedChildCursor(const TXmlElement& parent, TXmlStringId foldedName)
    : parent_(parent), name_(foldedName) {
  // A null parent or id 0 leaves both positions empty, so the cursor is false at once.
  if (!parent_ || name_ == 0) return;
  attribute_ = parent_.FirstAttribute();
  SkipToMatchingAttribute();
  if (!attribute_) {
    element_ = parent_.FirstChildElement();
    SkipToMatchingElement();
  }
}

void TNamedChildCursor::SkipToMatchingAttribute() {
  while (attribute_ && attribute_.FoldedNameId() != name_) attribute_ = attribute_.NextAttribute();
}

void TNamedChildCursor::SkipToMatchingElement() {
  while (element_ && element_.FoldedNameId() != name_) element_ = element_.NextSiblingElement();
}

void TNamedChildCursor::Next() {
  if (attribute_) {
    attribute_ = attribute_.NextAttribute();
    SkipToMatchingAttribute();
    if (attribute_) return;
    // The last matching attribute has been passed, so the element search starts from the first
    // child.
    element_ = parent_.FirstChildElement();
  } else if (element_) {
    element_ = element_.NextSiblingElement();
  }
  SkipToMatchingElement();
}

size_t TNamedChildCursor::CountRemaining() const {
  size_t count = 0;
  // Works on a copy, so counting leaves this cursor where it stands.
  for (TNamedChildCursor cursor = *this; cursor; cursor.Next()) ++count;
  return count;
}

}  // namespace pentra
