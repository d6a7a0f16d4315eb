/*
 * The nodes live in one vector. An id is an index, and the top node is 0. Nodes are only appended
 * until AddTop clears the tree. Parents are linked by id and children are listed by id, so a path
 * is built by walking the parents up.
 */
#include "wizard/ElementTree.h"

#include <algorithm>

namespace pentra {

std::string TElementTree::NodeText(const std::string& name) { return "<" + name + ">"; }

std::string TElementTree::SegmentText(const std::string& segment) {
  // A segment that already holds "<" is taken as it is.
  return segment.find('<') == std::string::npos ? NodeText(segment) : segment;
}

int TElementTree::AddTop(const std::string& rootName) {
  nodes_.clear();
  nodes_.push_back({NodeText(rootName)});
  return 0;
}

const std::vector<int>& TElementTree::SetChildren(int node, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    nodes_.push_back({NodeText(name), node});
    // nodes_ is indexed again after each push_back, which may reallocate. The parent reference is
    // taken only after the loop for the same reason.
    nodes_[static_cast<size_t>(node)].Children.push_back(static_cast<int>(nodes_.size()) - 1);
  }
  TNode& parent = nodes_.at(static_cast<size_t>(node));
  // Set even when names is empty, so a leaf is not looked up again.
  parent.Fetched = true;
  parent.Expandable = !parent.Children.empty();
  return parent.Children;
}

std::string TElementTree::PathOf(int node) const {
  std::vector<const std::string*> texts;
  // Collects texts from the node up, then joins them top down. For example, a top node "<a>" with
  // a child "<b>" gives "<a>|<b>".
  for (int id = node; id != kNone; id = Node(id).Parent) texts.push_back(&Node(id).Text);
  std::string path;
  for (auto text = texts.rbegin(); text != texts.rend(); ++text) {
    if (!path.empty()) path += '|';
    path += **text;
  }
  return path;
}

int TElementTree::FindChild(int node, const std::string& text) const {
  const std::vector<int>& children = Node(node).Children;
  const auto found = std::find_if(children.begin(), children.end(), [&](int child) { return Node(child).Text == text; });
  return found == children.end() ? kNone : *found;
}

}  // namespace pentra
