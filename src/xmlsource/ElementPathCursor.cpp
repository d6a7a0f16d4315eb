/*
 * Finds, depth-first and in document order, the elements a chain of folded names reaches below a
 * start element. Seek descends into each match and, when a level runs out, climbs to the parent's
 * next sibling; Next resumes it from the current element's next sibling at the last level. The
 * start, the current element and a pointer to the steps are all the state.
 */
#include "xmlsource/ElementPathCursor.h"

namespace pentra {

TElementPathCursor::TElementPathCursor(const TXmlElement& start, const std::vector<TXmlStringId>& steps)
    : steps_(&steps), start_(start) {
  if (start && !steps.empty()) Seek(start, start.FirstChildElement(), 0);
}

void TElementPathCursor::Seek(TXmlElement parent, TXmlElement candidate, size_t level) {
  const std::vector<TXmlStringId>& steps = *steps_;
  for (;;) {
    while (candidate && candidate.FoldedNameId() != steps[level]) candidate = candidate.NextSiblingElement();
    if (candidate && level + 1 == steps.size()) {
      element_ = candidate;
      return;
    }
    if (candidate) {  // down into the element of this step
      parent = candidate;
      candidate = candidate.FirstChildElement();
      ++level;
      continue;
    }
    if (level == 0) {  // the start's children hold no more
      element_ = {};
      return;
    }
    // up: on with the siblings of the parent
    candidate = parent.NextSiblingElement();
    parent = AsElement(parent.Parent());
    --level;
  }
}

void TElementPathCursor::Next() {
  if (!element_) return;
  const size_t last = steps_->size() - 1;
  const TXmlElement parent = last == 0 ? start_ : AsElement(element_.Parent());
  // With steps a, b and a start holding a(b1, b2), a(b3): from b2 Seek finds no sibling, climbs to
  // the second a, and descends to b3.
  Seek(parent, element_.NextSiblingElement(), last);
}

size_t TElementPathCursor::CountRemaining() const {
  size_t count = 0;
  // Walks a copy, so this cursor stays where it is.
  for (TElementPathCursor cursor = *this; cursor; cursor.Next()) ++count;
  return count;
}

TXmlElement FirstChildNamed(const TXmlElement& parent, TXmlStringId folded) {
  if (folded == 0) return {};
  TXmlElement child = parent.FirstChildElement();
  while (child && child.FoldedNameId() != folded) child = child.NextSiblingElement();
  return child;
}

}  // namespace pentra
