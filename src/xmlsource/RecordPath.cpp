#include "xmlsource/RecordPath.h"

#include <optional>

#include "app/TextUtils.h"

namespace pentra {

namespace {

// The text between a segment's first "<" and the next ">".
std::optional<std::string> BracketedName(std::string_view segment) {
  const size_t open = segment.find('<');
  if (open == std::string_view::npos) return std::nullopt;
  const size_t close = segment.find('>', open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  return std::string(segment.substr(open + 1, close - open - 1));
}

}  // namespace

TRecordPath ParseRecordPath(const std::string& recordPath) {
  TRecordPath path;
  if (Trim(recordPath).find('|') == std::string::npos) {
    path.recordSegment = recordPath.empty() ? "<>" : recordPath;
    return path;
  }
  path.hasRecords = true;
  const std::vector<std::string> segments = Split(recordPath, '|');
  for (size_t i = 1; i < segments.size(); ++i) path.steps.push_back(BracketedName(segments[i]).value_or(""));
  path.recordSegment = segments.back();
  path.recordName = BracketedName(segments.back()).value_or(segments.back());
  return path;
}

std::string MissingStepText(const std::string& kind, const std::string& path, const std::string& segment) {
  return "List index out of bounds (0): the " + kind + " \"" + path + "\" has no element <" + segment + ">";
}

}  // namespace pentra
