/*
 * Splits a record-on path into its names and resolves each name once to its folded string id.
 */
#include "xmlsource/RecordOnPath.h"

#include "app/TextUtils.h"

namespace pentra {

std::vector<std::string> TRecordOnPath::StepsOf(const std::string& path) {
  std::vector<std::string> names;
  if (path.empty()) return names;
  const bool slashes = path.find('/') != std::string::npos;
  // "a.b.c" splits on "." but "a/b.c" splits on "/", since any "/" wins.
  const char separator = !slashes && path.find('.') != std::string::npos ? '.' : '/';
  size_t start = 0;
  // Empty pieces are kept: "a//b" gives "a", "", "b".
  for (size_t end = 0; end != std::string::npos; start = end + 1) {
    end = path.find(separator, start);
    names.push_back(path.substr(start, end - start));
  }
  return names;
}

TRecordOnPath::TRecordOnPath(const std::string& path, const TXmlStringTable& strings)
    : path_(path), names_(StepsOf(path)), slashed_(Join(names_, "/")) {
  // A name absent from the table gets 0, which matches no element.
  for (const std::string& name : names_) folded_.push_back(strings.FindFolded(name).value_or(0));
}

}  // namespace pentra
