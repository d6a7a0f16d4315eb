#pragma once
// What a record path names: segments joined by "|", the first standing for the root (never
// compared with it), those in between naming the chain of container elements by the text
// between their brackets, and the last the record elements (its brackets may be left out).
#include <string>
#include <vector>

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

// The failure of a path step that finds nothing, in the words the program has always used.
std::string MissingStepText(const std::string& kind, const std::string& path, const std::string& segment);

}  // namespace pentra
