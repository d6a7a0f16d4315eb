#pragma once
// What a record path names: segments joined by "|", the first standing for the root (never
// compared with it), those in between naming the chain of container elements by the text
// between their brackets, and the last the record elements (its brackets may be left out).
#include <string>
#include <string_view>
#include <vector>

#include "xml/XmlNode.h"

namespace pentra {

struct TRecordPath {
  // False for a path without "|": the root itself is the container and no child is a record.
  bool hasRecords = false;
  // The names of the segments after the first, the last included (bracketless: empty).
  std::vector<std::string> steps;
  // The record elements' name: the last segment's bracketed text, else the segment as written.
  std::string recordName;
  // The last segment as written; "<>" for an empty path (what the source page shows).
  std::string recordSegment;
  // The container chain: the steps but the last.
  size_t ContainerSteps() const { return steps.empty() ? 0 : steps.size() - 1; }
};

TRecordPath ParseRecordPath(const std::string& recordPath);

// Whether name is the record name under another prefix, or without one: the same name after
// the last ":", but not the same name (ignoring case). Such elements are no records.
bool IsRecordNameUnderOtherPrefix(std::string_view name, std::string_view recordName);
// The distinct names of the elements among the containers' children that are the record
// name under another prefix, in document order.
std::vector<std::string> OtherPrefixNames(const TXmlElement& root, const TRecordPath& path);

// The failure of a path step that finds nothing, in the words the program has always used.
std::string MissingStepText(const std::string& kind, const std::string& path, const std::string& segment);

}  // namespace pentra
