#pragma once
// The record elements of a document nobody named them for: the element path whose elements
// repeat most under one parent, that is, the path with the most elements side by side under
// one element of the path before it. A tie goes to the shorter path, then to the path met
// first in document order. Paths are written as record paths ("<orders>|<order>"), names as
// the document has them. The source page preselects this path and the quick import takes it.
#include <optional>
#include <string>

namespace pentra {

class TXmlDocument;

struct TRecordPathChoice {
  std::string Path;
  int Repeats = 0;  // the most elements of the path under one parent; at least 2
};

// Nothing when no element repeats under its parent (the document holds one record at most).
std::optional<TRecordPathChoice> ChooseRecordPath(const TXmlDocument& document);

}  // namespace pentra
