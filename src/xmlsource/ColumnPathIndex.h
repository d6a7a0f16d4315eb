#pragma once
// The column paths of one document as small integers. A path is a chain of names below a
// record ("author/name"), or below the record-on prefix; each step is keyed by the name's
// case-folded identifier in the document's string table, so the walks over every row find
// a value's column with one integer look-up instead of building and folding path texts.
// Two paths whose texts match ignoring case are the same column, however they were reached.
#include <cstdint>
#include <string>
#include <string_view>
#include <array>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "xml/XmlNode.h"

namespace pentra {

class TColumnPathIndex {
public:
  using TPathId = uint32_t;
  static constexpr TPathId kRecord = 0;  // the empty path: the record itself
  static constexpr int kNoColumn = -1;

  TColumnPathIndex() { Clear(); }
  void Clear();

  // The path standing for a text prefix such as a record-on path; kRecord when empty.
  TPathId Prefix(std::string_view text);
  // The path of a child element or attribute below parent: parent's text + "/" + name.
  TPathId Child(TPathId parent, const TXmlNode& node);
  const std::string& Text(TPathId path) const { return paths_[path].text; }

  // Adds the path as a column unless a column of that text (ignoring case) exists.
  void AddColumn(TPathId path);
  const std::vector<std::string>& Columns() const { return columns_; }
  // Whether a column of that text (ignoring case) exists.
  bool HasColumn(std::string_view text) const;

  // The column of a path, or kNoColumn.
  int ColumnOf(TPathId path);
  // Whether some column lies below the path.
  bool LeadsToColumn(TPathId path);
  // The columns below the path.
  const std::vector<int>& ColumnsBelow(TPathId path);

private:
  enum : int8_t { kUnknown = -2 };
  // A path's answers are cached. A found column or a column below stays true for good; a
  // "no" holds only until the next column is added, which a new generation marks without
  // visiting every path (so adding n columns stays linear).
  struct Path {
    std::string text;
    int column = kUnknown;
    int8_t leadsToColumn = kUnknown;
    uint32_t columnAnsweredAt = 0;
    uint32_t leadsAnsweredAt = 0;
    std::vector<int> below;  // valid while belowAnsweredAt is the generation
    uint32_t belowAnsweredAt = 0;
  };
  TPathId NewPath(std::string text);

  std::vector<Path> paths_;
  std::unordered_map<uint64_t, TPathId> children_;  // (parent << 32 | folded name) -> child
  // The children found last, by a few bits of their key: every record asks for the same few.
  struct RecentChild {
    uint64_t key = 0;
    TPathId path = kRecord;  // kRecord: no entry, as no child is the record itself
  };
  std::array<RecentChild, 64> recentChildren_{};
  std::unordered_map<std::string, TPathId> prefixes_;
  std::vector<std::string> columns_;
  std::unordered_map<std::string, int> columnByFoldedText_;
  std::unordered_set<std::string> foldedColumnParents_;  // "a", "a/b" of column "a/b/c"
  uint32_t generation_ = 0;  // counts the columns added
};

}  // namespace pentra
