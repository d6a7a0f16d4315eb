#pragma once
// A record-on path: the names below a record, joined by "/" (by "." when the path has no
// "/" but a "."), whose last elements are the record's sub-records. Every element the names
// reach is a sub-record, under every element of each step: a record holding two groups of
// lines has the lines of both. A record the path reaches nothing in has no sub-records.
#include <string>
#include <vector>

#include "xml/XmlStringTable.h"
#include "xmlsource/ElementPathCursor.h"

namespace pentra {

class TRecordOnPath {
public:
  TRecordOnPath() = default;
  // The names are matched ignoring case by their folded identifiers in strings.
  TRecordOnPath(const std::string& path, const TXmlStringTable& strings);

  // The names of a path, as written.
  static std::vector<std::string> StepsOf(const std::string& path);

  bool Empty() const { return names_.empty(); }
  const std::string& Text() const { return path_; }
  // The names joined by "/", as the walks below a record spell the path.
  const std::string& Slashed() const { return slashed_; }

  // Stands on the first sub-record of record (none when it has none).
  TElementPathCursor First(const TXmlElement& record) const { return TElementPathCursor(record, folded_); }

private:
  std::string path_;
  std::vector<std::string> names_;
  std::string slashed_;
  std::vector<TXmlStringId> folded_;
};

}  // namespace pentra
