#pragma once
// A record-on path: the names below a record, joined by "/" (by "." when the path has no
// "/" but a "."), whose last elements are the record's sub-records. Every step but the last
// takes the first child of its name; the last takes all of them, attributes first.
#include <string>
#include <vector>

#include "xml/XmlStringTable.h"
#include "xmlsource/NamedChildCursor.h"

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

  // Stands on the first sub-record of record (none when it has none). When a step before the
  // last finds nothing, missing names it.
  TNamedChildCursor First(const TXmlNode& record, const std::string*& missing) const;
  // The failure of a record whose path misses segment: logged, then raised.
  [[noreturn]] void Fail(const std::string& segment) const;

private:
  std::string path_;
  std::vector<std::string> names_;
  std::vector<TXmlStringId> folded_;
};

}  // namespace pentra
