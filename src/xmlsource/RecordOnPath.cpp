#include "xmlsource/RecordOnPath.h"

#include "app/Error.h"
#include "app/Log.h"
#include "xmlsource/ChildVisit.h"
#include "xmlsource/RecordPath.h"

namespace pentra {

std::vector<std::string> TRecordOnPath::StepsOf(const std::string& path) {
  std::vector<std::string> names;
  if (path.empty()) return names;
  const bool slashes = path.find('/') != std::string::npos;
  const char separator = !slashes && path.find('.') != std::string::npos ? '.' : '/';
  size_t start = 0;
  for (size_t end = 0; end != std::string::npos; start = end + 1) {
    end = path.find(separator, start);
    names.push_back(path.substr(start, end - start));
  }
  return names;
}

TRecordOnPath::TRecordOnPath(const std::string& path, const TXmlStringTable& strings)
    : path_(path), names_(StepsOf(path)) {
  for (const std::string& name : names_) folded_.push_back(strings.FindFolded(name).value_or(0));
}

TNamedChildCursor TRecordOnPath::First(const TXmlNode& record, const std::string*& missing) const {
  missing = nullptr;
  if (names_.empty()) return {};
  TXmlElement element = AsElement(record);  // an attribute record has no children
  for (size_t i = 0; i + 1 < names_.size(); ++i) {
    element = element ? FirstChildNamed(element, folded_[i]) : TXmlElement();
    if (!element) {
      missing = &names_[i];
      return {};
    }
  }
  return TNamedChildCursor(element, folded_.back());
}

void TRecordOnPath::Fail(const std::string& segment) const {
  const std::string text = MissingStepText("record-on path", path_, segment);
  TLog::Global().Debug(text);
  throw Error(text);
}

}  // namespace pentra
