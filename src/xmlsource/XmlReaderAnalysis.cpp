// The structure analysis half of the XML reader: resolving the record path and the
// record-on path, and finding the columns, repeated paths and candidate names.
#include <optional>

#include "app/Error.h"
#include "app/Log.h"
#include "app/TextUtils.h"
#include "xmlsource/ChildVisit.h"
#include "xmlsource/RecordCountMemo.h"
#include "xmlsource/XmlReader.h"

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

void AddUnique(std::vector<std::string>& list, std::string_view text) {
  for (const std::string& entry : list)
    if (SameText(entry, text)) return;
  list.emplace_back(text);
}

TXmlElement FirstChildNamed(const TXmlElement& parent, TXmlStringId folded) {
  if (folded == 0) return {};
  TXmlElement child = parent.FirstChildElement();
  while (child && child.FoldedNameId() != folded) child = child.NextSiblingElement();
  return child;
}

// The failure of a path step that finds nothing, in the words the program has always used.
std::string MissingStepText(std::string_view kind, const std::string& path,
                            const std::string& segment) {
  return "List index out of bounds (0): the " + std::string(kind) + " \"" + path +
         "\" has no element <" + segment + ">";
}

}  // namespace

TXmlStringId TXmlReader::FoldedId(std::string_view name) const {
  return document_->StringTable().FindFolded(name).value_or(0);
}

TXmlReader::TResolvedPath TXmlReader::ResolveRecordPath(const std::string& recordPath,
                                                       bool wholePath) const {
  TResolvedPath resolved{document_->Root(), ""};
  if (Trim(recordPath).find('|') == std::string::npos) return resolved;
  // The first segment stands for the root and is never compared with it.
  const std::vector<std::string> segments = Split(recordPath, '|');
  const size_t walked = wholePath ? segments.size() : segments.size() - 1;
  for (size_t i = 1; i < walked; ++i) {
    const std::string name = BracketedName(segments[i]).value_or("");
    const TXmlElement next = FirstChildNamed(resolved.element, FoldedId(name));
    if (!next) {
      const std::string text = MissingStepText("record path", recordPath, name);
      TLog::Global().Debug("XmlReader.LocateDataItemContainer: " + text);
      throw Error(text);
    }
    resolved.element = next;
  }
  if (!wholePath) resolved.recordName = BracketedName(segments.back()).value_or(segments.back());
  return resolved;
}

void TXmlReader::LocateDataItemContainer(const std::string& recordPath) {
  TLog::Global().Debug("XmlReader.LocateDataItemContainer: " + recordPath);
  if (!document_) LoadDocument();
  const TResolvedPath resolved = ResolveRecordPath(recordPath, false);
  if (Trim(recordPath).find('|') == std::string::npos)
    recordSegment_ = recordPath.empty() ? "<>" : recordPath;
  else
    recordSegment_ = Split(recordPath, '|').back();
  container_ = resolved.element;
  recordName_ = FoldedId(resolved.recordName);
  const TNamedChildCursor first = FirstRecord();
  recordCount_ = first ? static_cast<int>(CountRecords(document_, container_, recordName_, first)) : 1;
  recordCursor_ = first;
  record_ = first ? first.Node() : TXmlNode(container_);
}

TXmlReader::TRecordOnSteps TXmlReader::StepsOf(const std::string& recordOnPath) const {
  TRecordOnSteps steps;
  if (recordOnPath.empty()) return steps;
  const bool slashes = recordOnPath.find('/') != std::string::npos;
  const char separator = !slashes && recordOnPath.find('.') != std::string::npos ? '.' : '/';
  size_t start = 0;
  for (size_t end = 0; end != std::string::npos; start = end + 1) {
    end = recordOnPath.find(separator, start);
    steps.names.push_back(recordOnPath.substr(start, end - start));
    steps.folded.push_back(FoldedId(steps.names.back()));
  }
  return steps;
}

TNamedChildCursor TXmlReader::FirstSubRecord(const TXmlNode& record, const TRecordOnSteps& steps,
                                             const std::string*& missing) const {
  missing = nullptr;
  if (steps.names.empty()) return {};
  TXmlElement element = AsElement(record);  // an attribute record has no children
  for (size_t i = 0; i + 1 < steps.names.size(); ++i) {
    element = element ? FirstChildNamed(element, steps.folded[i]) : TXmlElement();
    if (!element) {
      missing = &steps.names[i];
      return {};
    }
  }
  return TNamedChildCursor(element, steps.folded.back());
}

void TXmlReader::FailRecordOn(const std::string& recordOnPath, const std::string& segment) const {
  const std::string text = MissingStepText("record-on path", recordOnPath, segment);
  TLog::Global().Debug(text);
  throw Error(text);
}

void TXmlReader::LocateRecordOnContainer(const std::string& recordOnPath, const TXmlNode& record) {
  const TRecordOnSteps& steps =
      recordOnPath == recordOnPath_ ? recordOnSteps_ : StepsOf(recordOnPath);
  const std::string* missing = nullptr;
  subRecord_ = FirstSubRecord(record, steps, missing);
  if (missing) FailRecordOn(recordOnPath, *missing);
}

void TXmlReader::FetchColumnNames() {
  paths_.Clear();
  recordOnPrefix_ = paths_.Prefix(recordOnPath_);
  repeatedPaths_.assign(1, "");
  if (TNamedChildCursor records = FirstRecord()) {
    for (int i = 0; i < kScannedRecords && records; ++i, records.Next())
      FetchColumnNamesOnNode(TColumnPathIndex::kRecord, records.Node(), sublevel_);
  } else {
    FetchColumnNamesOnNode(TColumnPathIndex::kRecord, container_, sublevel_);
  }
  if (recordOnPath_.empty()) return;
  const std::string* missing = nullptr;
  if (TNamedChildCursor subRecords = FirstSubRecord(record_, recordOnSteps_, missing)) {
    for (int i = 0; i < kScannedRecords && subRecords; ++i, subRecords.Next())
      FetchColumnNamesOnNode(recordOnPrefix_, subRecords.Node(), sublevel_);
  } else {
    FetchColumnNamesOnNode(recordOnPrefix_, record_, sublevel_ - 1);
  }
}

void TXmlReader::FetchColumnNamesOnNode(TPathId prefix, const TXmlNode& node, int depth) {
  const TXmlElement element = AsElement(node);
  if (!element) {  // an attribute taken as a record: one column of its own name
    paths_.AddColumn(paths_.Child(prefix, node));
    return;
  }
  if (!element.FirstAttribute() && !element.HasChildElements())
    paths_.AddColumn(paths_.Child(prefix, element));
  for (TXmlAttribute a = element.FirstAttribute(); a; a = a.NextAttribute())
    paths_.AddColumn(paths_.Child(prefix, a));
  VisitChildren(
      element, {.stopAfterLastName = prefix == TColumnPathIndex::kRecord},
      [&](const TXmlElement& first) {
        AddUnique(repeatedPaths_, paths_.Text(paths_.Child(prefix, first)));
      },
      [&](const TXmlElement& child) {
        const TPathId path = paths_.Child(prefix, child);
        if (!child.HasChildElements())
          paths_.AddColumn(path);
        else if (depth > 1)
          FetchColumnNamesOnNode(path, child, depth - 1);
      });
}

void TXmlReader::FetchChildNames(const std::string& recordPath) {
  LoadDocument();
  candidateNames_.clear();
  const TXmlElement element = ResolveRecordPath(recordPath, true).element;
  VisitChildren(
      element, {.stopAfterLastName = true}, [](const TXmlElement&) {},
      [&](const TXmlElement& child) { AddUnique(candidateNames_, child.Name()); });
}

}  // namespace pentra
