/*
 * Parses "|"-separated record paths and finds elements whose names differ from the record name
 * only by prefix.
 */
#include "xmlsource/RecordPath.h"

#include <optional>

#include "app/TextUtils.h"
#include "xml/XmlDocument.h"
#include "xmlsource/ElementPathCursor.h"

namespace pentra {

namespace {

// The text between a segment's first "<" and the next ">".
std::optional<std::string> BracketedName(std::string_view segment) {
  // Example: "x<item>y" gives "item"; a segment with no "<" or no later ">" gives nothing.
  const size_t open = segment.find('<');
  if (open == std::string_view::npos) return std::nullopt;
  const size_t close = segment.find('>', open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  return std::string(segment.substr(open + 1, close - open - 1));
}

}  // namespace

TRecordPath ParseRecordPath(const std::string& recordPath) {
  TRecordPath path;
  // Trim only decides the case; recordSegment keeps the text untrimmed.
  if (Trim(recordPath).find('|') == std::string::npos) {
    path.recordSegment = recordPath.empty() ? "<>" : recordPath;
    return path;
  }
  path.hasRecords = true;
  const std::vector<std::string> segments = Split(recordPath, '|');
  // "<root>|<list>|item" gives the steps "list" and "" (the last segment has no brackets) and the
  // record name "item".
  for (size_t i = 1; i < segments.size(); ++i) path.steps.push_back(BracketedName(segments[i]).value_or(""));
  path.recordSegment = segments.back();
  path.recordName = BracketedName(segments.back()).value_or(segments.back());
  return path;
}

namespace {

// "ns:item" gives "item"; a name without ":" is its own local name.
std::string_view LocalName(std::string_view name) {
  const size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

}  // namespace

bool IsRecordNameUnderOtherPrefix(std::string_view name, std::string_view recordName) {
  // "x:item" against "ns:item" is true, while "NS:Item" against "ns:item" is false.
  return SameText(LocalName(name), LocalName(recordName)) && !SameText(name, recordName);
}

std::vector<std::string> OtherPrefixNames(const TXmlElement& root, const TRecordPath& path) {
  std::vector<std::string> names;
  if (!root || !path.hasRecords) return names;
  const TXmlStringTable& strings = root.Document()->StringTable();
  std::vector<TXmlStringId> steps;
  // A container name missing from the string table becomes 0 and matches nothing.
  for (size_t i = 0; i < path.ContainerSteps(); ++i) steps.push_back(strings.FindFolded(path.steps[i]).value_or(0));
  const TXmlStringId record = strings.FindFolded(path.recordName).value_or(0);
  const auto scan = [&](const TXmlElement& container) {
    // Starting from the record's id passes over the records themselves, and runs of same-named
    // siblings skip the text comparison.
    TXmlStringId checked = record;  // the name last found to be no other prefix's
    for (TXmlElement child = container.FirstChildElement(); child; child = child.NextSiblingElement()) {
      if (child.FoldedNameId() == checked) continue;
      const std::string_view name = child.Name();
      if (!IsRecordNameUnderOtherPrefix(name, path.recordName)) {
        checked = child.FoldedNameId();
        continue;
      }
      bool known = false;
      // A linear, case-blind search keeps the first spelling met for each name.
      for (const std::string& n : names) known = known || SameText(n, name);
      if (!known) names.emplace_back(name);
    }
  };
  // Without container steps, the root's own children are the candidates.
  if (steps.empty()) {
    scan(root);
    return names;
  }
  // Every container the chain reaches is scanned, so names from all of them are gathered.
  for (TElementPathCursor container(root, steps); container; container.Next()) scan(container.Element());
  return names;
}

std::string MissingStepText(const std::string& kind, const std::string& path, const std::string& segment) {
  return "List index out of bounds (0): the " + kind + " \"" + path + "\" has no element <" + segment + ">";
}

}  // namespace pentra
