// The structure analysis half of the XML reader: resolving the record path, and finding the
// columns, repeated paths and candidate names.
#include <algorithm>
#include <unordered_map>
#include <utility>

#include "app/Error.h"
#include "app/Log.h"
#include "app/TextUtils.h"
#include "xmlsource/RecordCountMemo.h"
#include "xmlsource/RecordPath.h"
#include "xmlsource/XmlReader.h"
#include "xmlsource/XmlReaderRecords.h"

namespace pentra {

namespace {

// Skips text that matches an entry ignoring case (SameText), so the first spelling met is the one
// kept.
void AddUnique(std::vector<std::string>& list, std::string_view text) {
  for (const std::string& entry : list)
    if (SameText(entry, text)) return;
  list.emplace_back(text);
}

}  // namespace

// A case-folded lookup in the string table of the loaded document, so document_ must be set; a
// name the table lacks yields 0.
TXmlStringId TXmlReader::FoldedId(std::string_view name) const {
  return document_->StringTable().FindFolded(name).value_or(0);
}

// Tries a cursor after each added step, so the error names the first step that reaches nothing:
// for a/b/c with no b below a, the check after b raises naming b. With steps 0 the root is
// returned.
TXmlElement TXmlReader::ResolveRecordPath(const std::string& recordPath, const TRecordPath& path, size_t steps) {
  std::vector<TXmlStringId> folded;
  for (size_t i = 0; i < steps; ++i) {
    folded.push_back(FoldedId(path.steps[i]));
    const TElementPathCursor reached(document_->Root(), folded);
    if (!reached) {
      const std::string text = MissingStepText("record path", recordPath, path.steps[i]);
      TLog::Global().Debug("XmlReader.LocateDataItemContainer: " + text);
      throw Error(text);
    }
    if (i + 1 == steps) return reached.Element();
  }
  return document_->Root();
}

void TXmlReader::LocateDataItemContainer(const std::string& recordPath) {
  TLog::Global().Debug("XmlReader.LocateDataItemContainer: " + recordPath);
  if (!document_) LoadDocument();
  const TRecordPath path = ParseRecordPath(recordPath);
  standIn_ = ResolveRecordPath(recordPath, path, path.ContainerSteps());
  recordSegment_ = path.recordSegment;
  recordSteps_.clear();
  if (path.hasRecords) {
    for (size_t i = 0; i < path.ContainerSteps(); ++i) recordSteps_.push_back(FoldedId(path.steps[i]));
    recordSteps_.push_back(FoldedId(path.recordName));
  }
  const TElementPathCursor first(document_->Root(), recordSteps_);
  recordCount_ = first ? static_cast<int>(CountRecords(document_, recordSteps_, first)) : 1;
}

void TXmlReader::FetchColumnNames() {
  TDocumentRecords records(document_->Root(), recordSteps_, standIn_);
  const TXmlElement first = records.First();
  ScanColumns(first, records, bool(TElementPathCursor(document_->Root(), recordSteps_)));
}

void TXmlReader::ScanColumns(const TXmlElement& first, TXmlRecordRows::TRecords& records, bool recordsFound) {
  paths_.Clear();
  repeatedPaths_.assign(1, "");
  caseVariants_.clear();
  // The sub-records' columns follow the records' columns, in the order first met.
  TColumnPathIndex subRecordPaths;
  const TPathId subRecordPrefix = subRecordPaths.Prefix(recordOnPath_);
  int scanned = 0;
  // Walks at most kScannedRecords (10) records, breaking before asking for an eleventh.
  // Sub-records fill their own index, so with record columns a, b and sub-record column Line/x the
  // columns end a, b, Line/x.
  for (TXmlElement record = first; record; record = records.Next()) {
    WalkColumns(paths_, TColumnPathIndex::kRecord, record, sublevel_);
    for (TElementPathCursor sub = recordOn_.First(record); sub; sub.Next())
      WalkColumns(subRecordPaths, subRecordPrefix, sub.Element(), sublevel_);
    if (++scanned == kScannedRecords) break;
  }
  for (const std::string& column : subRecordPaths.Columns()) paths_.AddColumn(paths_.Prefix(column));
  AddNamedColumns(recordsFound);
}

void TXmlReader::AddNamedColumns(bool recordsFound) {
  std::vector<std::string> unseen;
  bool seen = false;
  for (const std::string& name : namedColumns_) {
    if (name.empty() || (AddFileNameColumn() && SameText(name, "FileName"))) continue;
    if (paths_.HasColumn(name))
      seen = true;
    else
      unseen.push_back(name);
  }
  // A session none of whose columns the first records have does not match the file: its
  // columns stay away, for the run to say so.
  if (!seen) {
    // Raises only when no record was found, some named column is missing and the path has records.
    if (!recordsFound && !unseen.empty() && ParseRecordPath(recordPath_).hasRecords)
      throw Error("The record path \"" + recordPath_ + "\" reaches no element of the file \"" + FileName() +
                  "\": no record is found, so none of the selected columns can be read");
    return;
  }
  const std::string told = FileName() + "|" + Join(unseen, "|");
  // exchange returns the key heard before, so reopening the same file with the same unseen names
  // adds the columns again but warns no more.
  const bool tell = std::exchange(namedColumnsTold_, told) != told;
  for (const std::string& name : unseen) {
    paths_.AddColumn(paths_.Prefix(name));
    if (tell)
      TLog::CmdLine().Warn("The selected column \"" + name +
                           "\" is not among the columns of the source's first records; it is read from every "
                           "record, and stays empty where none has it.");
  }
}

void TXmlReader::FetchColumnNamesOnNode(TPathId prefix, const TXmlElement& element, int depth) {
  WalkColumns(paths_, prefix, element, depth);
}

void TXmlReader::WalkColumns(TColumnPathIndex& paths, TPathId prefix, const TXmlElement& element, int depth) {
  // An element with neither attributes nor child elements is a column itself, as a record that is
  // a bare value element.
  if (!element.FirstAttribute() && !element.HasChildElements()) paths.AddColumn(paths.Child(prefix, element));
  for (TXmlAttribute a = element.FirstAttribute(); a; a = a.NextAttribute()) {
    const TPathId path = paths.Child(prefix, a);
    NoteCaseVariant(paths.Text(path), a.Name());
    paths.AddColumn(path);
  }
  std::unordered_map<TXmlStringId, int> seen;
  for (TXmlElement child = element.FirstChildElement(); child; child = child.NextSiblingElement()) {
    const TPathId path = paths.Child(prefix, child);
    const std::string& text = paths.Text(path);
    NoteCaseVariant(text, child.Name());
    // Counted by folded name, so Item and ITEM repeat each other. The path is listed at the second
    // occurrence, before the record-on check, so a sub-record path can be listed too.
    if (++seen[child.FoldedNameId()] == 2) AddUnique(repeatedPaths_, text);
    // the sub-records are rows of their own, not columns of the record
    if (TXmlRecordRows::IsRecordOnPath(text, recordOn_)) continue;
    // At depth 1 a child with children yields no column at all.
    if (!child.HasChildElements())
      paths.AddColumn(path);
    else if (depth > 1)
      WalkColumns(paths, path, child, depth - 1);
  }
}

// Compares the column's last step exactly; column Order/Qty met again as QTY keeps the pair
// (Order/Qty, Order/QTY), once.
void TXmlReader::NoteCaseVariant(const std::string& column, std::string_view name) {
  const size_t stepAt = column.rfind('/') + 1;  // 0 without a slash
  if (std::string_view(column).substr(stepAt) == name) return;
  std::pair<std::string, std::string> variant{column, column.substr(0, stepAt) + std::string(name)};
  if (std::find(caseVariants_.begin(), caseVariants_.end(), variant) == caseVariants_.end())
    caseVariants_.push_back(std::move(variant));
}

// caseVariantsTold_ is not cleared here, so a pair told once stays untold after later scans.
void TXmlReader::TellCaseVariants() {
  for (const auto& [column, name] : caseVariants_) {
    const std::string told = column + "|" + name;
    if (std::find(caseVariantsTold_.begin(), caseVariantsTold_.end(), told) != caseVariantsTold_.end()) continue;
    caseVariantsTold_.push_back(told);
    TLog::CmdLine().Warn("XML file \"" + FileName() + "\": the names \"" + column + "\" and \"" + name +
                         "\" differ only in case; names match ignoring case, so both are read into the column \"" +
                         column + "\".");
  }
  caseVariants_.clear();
}

// Calls LoadDocument whether or not a document is held, and resolves every step of the path; child
// names are kept once each, ignoring case.
void TXmlReader::FetchChildNames(const std::string& recordPath) {
  LoadDocument();
  candidateNames_.clear();
  const TRecordPath path = ParseRecordPath(recordPath);
  const TXmlElement element = ResolveRecordPath(recordPath, path, path.steps.size());
  for (TXmlElement child = element.FirstChildElement(); child; child = child.NextSiblingElement())
    AddUnique(candidateNames_, child.Name());
}

}  // namespace pentra
