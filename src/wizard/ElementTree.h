#pragma once
// The tree of element names on the XML source page. It starts with the root element and
// grows one level each time a node is opened: the children of a node are the distinct names
// of the child elements its path leads to. The path of a node, the texts from the top node
// down joined with "|", is the record path the node stands for.
#include <string>
#include <vector>

namespace pentra {

class TElementTree {
public:
  static constexpr int kNone = -1;

  struct TNode {
    std::string Text;  // "<name>"
    int Parent = kNone;
    std::vector<int> Children;
    bool Fetched = false;    // the children were looked for
    bool Expandable = true;  // shows an expand mark
  };

  // "<" + name + ">".
  static std::string NodeText(const std::string& name);
  // A segment of a stored record path as a node text: wrapped in "<" and ">" unless it has a "<".
  static std::string SegmentText(const std::string& segment);

  void Clear() { nodes_.clear(); }
  bool Empty() const { return nodes_.empty(); }
  // The single top node for the root element; the tree is cleared first.
  int AddTop(const std::string& rootName);
  // The top node; kNone while the tree is empty.
  int Top() const { return nodes_.empty() ? kNone : 0; }
  const TNode& Node(int id) const { return nodes_.at(static_cast<size_t>(id)); }
  bool Contains(int id) const { return id >= 0 && id < static_cast<int>(nodes_.size()); }

  // Gives the node one child per name, each with an expand mark; a node without names loses
  // its own mark. Returns the new children.
  const std::vector<int>& SetChildren(int node, const std::vector<std::string>& names);
  // The node texts from the top node down, joined with "|".
  std::string PathOf(int node) const;
  // The child whose text is exactly text (case-sensitive); kNone when none.
  int FindChild(int node, const std::string& text) const;

private:
  std::vector<TNode> nodes_;
};

}  // namespace pentra
