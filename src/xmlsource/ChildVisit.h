#pragma once
// Which child elements the structure walks visit, shared by the column scan, the value
// collection and the candidate names:
// - fewer than 500 children: all of them in order; at record level the visit ends right
//   after the first child that bears the name of the last child (so a record holding a, b, a
//   visits a only);
// - 500 children or more: the first child of each run of equally named children, a run
//   being as long as the number of children and attributes of that name (a last run of a
//   single child is not visited).
// The first child's name counts as repeated when the first and last child share it (fewer
// than 500) or the first two children do (500 or more).
#include <cstddef>
#include <functional>
#include <vector>

#include "xml/XmlNode.h"

namespace pentra {

constexpr size_t kWideElementChildren = 500;

// The first child element of parent whose folded name is folded; none for the id 0 (a name
// the document does not hold).
TXmlElement FirstChildNamed(const TXmlElement& parent, TXmlStringId folded);

struct TChildVisitOptions {
  bool stopAfterLastName = false;  // the walk is at record level
};

namespace detail {
// Visits an element with kWideElementChildren children or more by runs.
void VisitRuns(const TXmlElement& element, const std::vector<TXmlElement>& children,
               const std::function<void(const TXmlElement&)>& visit);
}  // namespace detail

// Calls onRepeated(first child) when the first child's name repeats, then visit(child) for
// each visited child. Returns false when the element has no child elements.
template <typename OnRepeated, typename Visit>
bool VisitChildren(const TXmlElement& element, TChildVisitOptions options,
                   OnRepeated&& onRepeated, Visit&& visit) {
  const TXmlElement first = element.FirstChildElement();
  if (!first) return false;
  size_t count = 0;
  TXmlElement last;
  for (TXmlElement c = first; c; c = c.NextSiblingElement()) {
    ++count;
    last = c;
    if (count == kWideElementChildren) break;
  }
  if (count < kWideElementChildren) {
    if (count >= 2 && first.NameId() == last.NameId()) onRepeated(first);
    for (TXmlElement c = first; c; c = c.NextSiblingElement()) {
      visit(c);
      if (options.stopAfterLastName && c.NameId() == last.NameId()) break;
    }
    return true;
  }
  std::vector<TXmlElement> children;
  for (TXmlElement c = first; c; c = c.NextSiblingElement()) children.push_back(c);
  if (children[1].NameId() == first.NameId()) onRepeated(first);
  detail::VisitRuns(element, children, visit);
  return true;
}

}  // namespace pentra
