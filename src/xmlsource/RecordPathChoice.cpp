#include "xmlsource/RecordPathChoice.h"

#include <map>
#include <utility>
#include <vector>

#include "xml/XmlDocument.h"

namespace pentra {

namespace {

// The element paths of a document, each known by its parent path and its last name; paths
// are numbered in the order the walk first meets them, which is document order.
class TPathCounts {
public:
  // The number of the path of a child named name below the path numbered parent.
  int Child(int parent, TXmlStringId name, std::string_view text) {
    const auto [at, added] = ids_.try_emplace({parent, name}, static_cast<int>(paths_.size()));
    if (added) {
      const std::string segment = "<" + std::string(text) + ">";
      paths_.push_back({parent < 0 ? segment : paths_[parent].text + "|" + segment,
                        parent < 0 ? 0 : paths_[parent].depth + 1});
    }
    return at->second;
  }
  void Saw(int path, int repeats) { paths_[path].repeats = std::max(paths_[path].repeats, repeats); }

  std::optional<TRecordPathChoice> Best() const {
    const TPath* best = nullptr;
    for (const TPath& path : paths_) {
      if (path.repeats < 2) continue;
      if (!best || path.repeats > best->repeats || (path.repeats == best->repeats && path.depth < best->depth))
        best = &path;
    }
    if (!best) return std::nullopt;
    return TRecordPathChoice{best->text, best->repeats};
  }

private:
  struct TPath {
    std::string text;
    int depth = 0;
    int repeats = 0;
  };
  std::map<std::pair<int, TXmlStringId>, int> ids_;
  std::vector<TPath> paths_;
};

}  // namespace

std::optional<TRecordPathChoice> ChooseRecordPath(const TXmlDocument& document) {
  const TXmlElement root = document.Root();
  if (!root) return std::nullopt;
  TPathCounts counts;
  // Elements still to look into, each with the number of its path; depth first, in order.
  std::vector<std::pair<TXmlElement, int>> pending{{root, counts.Child(-1, root.NameId(), root.Name())}};
  std::map<int, int> siblings;  // path of a child -> how many of them this parent holds
  while (!pending.empty()) {
    const auto [element, path] = pending.back();
    pending.pop_back();
    siblings.clear();
    std::vector<std::pair<TXmlElement, int>> children;
    for (TXmlElement child = element.FirstChildElement(); child; child = child.NextSiblingElement()) {
      const int childPath = counts.Child(path, child.NameId(), child.Name());
      ++siblings[childPath];
      children.emplace_back(child, childPath);
    }
    for (const auto& [childPath, count] : siblings) counts.Saw(childPath, count);
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
  return counts.Best();
}

}  // namespace pentra
