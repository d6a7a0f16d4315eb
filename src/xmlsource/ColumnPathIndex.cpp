/*
 * Turns the names below a record into small integer path ids and records which path texts are
 * columns, comparing them case-folded. Child resolves a step through a small cache, then a map
 * keyed by parent and folded name, and only then makes a new path. AddColumn and Clear advance
 * generation_, which marks every cached no and column list stale without visiting the paths.
 */
#include "xmlsource/ColumnPathIndex.h"

#include "app/TextUtils.h"

namespace pentra {

void TColumnPathIndex::Clear() {
  paths_.clear();
  children_.clear();
  recentChildren_.fill({});
  prefixes_.clear();
  columns_.clear();
  columnByFoldedText_.clear();
  foldedColumnParents_.clear();
  // Generation 0 never stays current, so a new path's zero stamps never pass for an answer and its
  // first ColumnsBelow always computes.
  ++generation_;
  NewPath("");  // kRecord
}

TColumnPathIndex::TPathId TColumnPathIndex::NewPath(std::string text) {
  paths_.push_back({std::move(text)});
  return static_cast<TPathId>(paths_.size() - 1);
}

TColumnPathIndex::TPathId TColumnPathIndex::Prefix(std::string_view text) {
  if (text.empty()) return kRecord;
  const auto [found, added] = prefixes_.try_emplace(std::string(text), 0);
  if (added) found->second = NewPath(std::string(text));
  return found->second;
}

TColumnPathIndex::TPathId TColumnPathIndex::Child(TPathId parent, const TXmlNode& node) {
  const TXmlStringId name = node.FoldedNameId();
  // Parent in the high 32 bits, folded name in the low: parent 3 with name 9 gives 3<<32|9.
  const uint64_t key = static_cast<uint64_t>(parent) << 32 | name;
  // Slot (parent*7+name) mod 64, e.g. parent 2, name 5 gives slot 19; a colliding key overwrites
  // the slot.
  RecentChild& recent = recentChildren_[(parent * 7 + name) % recentChildren_.size()];
  // A slot holding kRecord is empty, as every child path is made after the record and so is never
  // 0.
  if (recent.path != kRecord && recent.key == key) return recent.path;
  const auto found = children_.find(key);
  if (found != children_.end()) {
    recent = {key, found->second};
    return found->second;
  }
  const std::string& parentText = paths_[parent].text;
  // The text keeps the spelling of the node met first; later spellings differing in case share it
  // through the folded key.
  const TPathId child = NewPath(parentText.empty() ? std::string(node.Name())
                                                   : parentText + "/" + std::string(node.Name()));
  children_.emplace(key, child);
  recent = {key, child};
  return child;
}

void TColumnPathIndex::AddColumn(TPathId path) {
  const std::string& text = paths_[path].text;
  const std::string folded = FoldCase(text);
  // A text equal to an existing column ignoring case adds nothing and keeps the generation.
  if (!columnByFoldedText_.try_emplace(folded, static_cast<int>(columns_.size())).second) return;
  columns_.push_back(text);
  // For "a/b/c" this records "a" and "a/b", the texts LeadsToColumn answers yes for.
  for (size_t slash = folded.find('/'); slash != std::string::npos;
       slash = folded.find('/', slash + 1))
    foldedColumnParents_.insert(folded.substr(0, slash));
  ++generation_;
}

bool TColumnPathIndex::HasColumn(std::string_view text) const {
  return columnByFoldedText_.contains(FoldCase(text));
}

int TColumnPathIndex::ColumnOf(TPathId id) {
  Path& path = paths_[id];
  const bool stale = path.column == kUnknown || (path.column == kNoColumn && path.columnAnsweredAt != generation_);
  if (stale) {
    const auto found = columnByFoldedText_.find(FoldCase(path.text));
    path.column = found == columnByFoldedText_.end() ? kNoColumn : found->second;
    path.columnAnsweredAt = generation_;
  }
  return path.column;
}

bool TColumnPathIndex::LeadsToColumn(TPathId id) {
  Path& path = paths_[id];
  const bool stale = path.leadsToColumn == kUnknown || (path.leadsToColumn == 0 && path.leadsAnsweredAt != generation_);
  if (stale) {
    path.leadsToColumn = foldedColumnParents_.contains(FoldCase(path.text)) ? 1 : 0;
    path.leadsAnsweredAt = generation_;
  }
  return path.leadsToColumn == 1;
}

const std::vector<int>& TColumnPathIndex::ColumnsBelow(TPathId id) {
  Path& path = paths_[id];
  // Rebuilt by scanning every column whenever any column was added since the last answer.
  if (path.belowAnsweredAt != generation_) {
    const std::string prefix = FoldCase(path.text) + "/";
    path.below.clear();
    for (size_t i = 0; i < columns_.size(); ++i)
      if (FoldCase(columns_[i]).starts_with(prefix)) path.below.push_back(static_cast<int>(i));
    path.belowAnsweredAt = generation_;
  }
  return path.below;
}

}  // namespace pentra
