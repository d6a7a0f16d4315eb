// The structure analysis half of the XML reader: resolving the record path and the
// record-on path, and finding the columns, repeated paths and candidate names.
#include "app/Error.h"
#include "app/Log.h"
#include "app/TextUtils.h"
#include "xmlsource/ChildVisit.h"
#include "xmlsource/RecordCountMemo.h"
#include "xmlsource/RecordPath.h"
#include "xmlsource/XmlReader.h"
#include "xmlsource/XmlReaderRecords.h"

namespace pentra {

namespace {

void AddUnique(std::vector<std::string>& list, std::string_view text) {
  for (const std::string& entry : list)
    if (SameText(entry, text)) return;
  list.emplace_back(text);
}

}  // namespace

TXmlStringId TXmlReader::FoldedId(std::string_view name) const {
  return document_->StringTable().FindFolded(name).value_or(0);
}

TXmlElement TXmlReader::ResolveRecordPath(const std::string& recordPath, const TRecordPath& path,
                                          bool wholePath) const {
  TXmlElement element = document_->Root();
  const size_t walked = wholePath ? path.steps.size() : path.ContainerSteps();
  for (size_t i = 0; i < walked; ++i) {
    const TXmlElement next = FirstChildNamed(element, FoldedId(path.steps[i]));
    if (!next) {
      const std::string text = MissingStepText("record path", recordPath, path.steps[i]);
      TLog::Global().Debug("XmlReader.LocateDataItemContainer: " + text);
      throw Error(text);
    }
    element = next;
  }
  return element;
}

void TXmlReader::LocateDataItemContainer(const std::string& recordPath) {
  TLog::Global().Debug("XmlReader.LocateDataItemContainer: " + recordPath);
  if (!document_) LoadDocument();
  const TRecordPath path = ParseRecordPath(recordPath);
  container_ = ResolveRecordPath(recordPath, path, false);
  recordSegment_ = path.recordSegment;
  recordName_ = FoldedId(path.recordName);
  const TNamedChildCursor first = FirstRecord();
  recordCount_ = first ? static_cast<int>(CountRecords(document_, container_, recordName_, first)) : 1;
}

void TXmlReader::LocateRecordOnContainer(const std::string& recordOnPath, const TXmlNode& record) {
  const auto check = [&](const TRecordOnPath& steps) {
    const std::string* missing = nullptr;
    steps.First(record, missing);
    if (missing) steps.Fail(*missing);
  };
  if (recordOnPath == recordOn_.Text())
    check(recordOn_);
  else
    check(TRecordOnPath(recordOnPath, document_->StringTable()));
}

void TXmlReader::FetchColumnNames() {
  TDocumentRecords records(container_, recordName_);
  const TXmlNode first = records.First();
  ScanColumns(first, records);
}

void TXmlReader::ScanColumns(const TXmlNode& first, TXmlRecordRows::TRecords& records) {
  paths_.Clear();
  const TPathId recordOnPrefix = paths_.Prefix(recordOnPath_);
  repeatedPaths_.assign(1, "");
  // the container stands in for the records when there are none
  TXmlNode record = first;
  for (int scanned = 0; record;) {
    FetchColumnNamesOnNode(TColumnPathIndex::kRecord, record, sublevel_);
    if (++scanned == kScannedRecords) break;
    record = records.Next();
  }
  if (recordOn_.Empty()) return;
  const std::string* missing = nullptr;
  if (TNamedChildCursor subRecords = recordOn_.First(first, missing)) {
    for (int i = 0; i < kScannedRecords && subRecords; ++i, subRecords.Next())
      FetchColumnNamesOnNode(recordOnPrefix, subRecords.Node(), sublevel_);
  } else {
    FetchColumnNamesOnNode(recordOnPrefix, first, sublevel_ - 1);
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
  const TXmlElement element = ResolveRecordPath(recordPath, ParseRecordPath(recordPath), true);
  VisitChildren(
      element, {.stopAfterLastName = true}, [](const TXmlElement&) {},
      [&](const TXmlElement& child) { AddUnique(candidateNames_, child.Name()); });
}

}  // namespace pentra
