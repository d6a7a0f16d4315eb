#include "xmlsource/ChildVisit.h"

#include <unordered_map>

namespace pentra::detail {

void VisitRuns(const TXmlElement& element, const std::vector<TXmlElement>& children,
               const std::function<void(const TXmlElement&)>& visit) {
  // A run is as long as the number of children and attributes that bear its name.
  std::unordered_map<TXmlStringId, size_t> namesakes;
  for (TXmlAttribute a = element.FirstAttribute(); a; a = a.NextAttribute())
    ++namesakes[a.FoldedNameId()];
  for (const TXmlElement& child : children) ++namesakes[child.FoldedNameId()];

  size_t index = 0;
  do {
    visit(children[index]);
    index += namesakes[children[index].FoldedNameId()];
  } while (index < children.size() - 1);
}

}  // namespace pentra::detail

namespace pentra {

TXmlElement FirstChildNamed(const TXmlElement& parent, TXmlStringId folded) {
  if (folded == 0) return {};
  TXmlElement child = parent.FirstChildElement();
  while (child && child.FoldedNameId() != folded) child = child.NextSiblingElement();
  return child;
}

}  // namespace pentra
