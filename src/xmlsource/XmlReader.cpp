// The record reading half of the XML reader: opening a file and moving through its rows.
#include "xmlsource/XmlReader.h"

#include <algorithm>

#include "app/Error.h"
#include "app/Log.h"
#include "xmlsource/ChildVisit.h"
#include "xmlsource/XmlDocCache.h"

namespace pentra {

TXmlReader::TXmlReader() { SetHasFieldNames(true); }

std::string TXmlReader::GetPositionText() const {
  return " Row " + std::to_string(GetRecNo() + 1);
}

void TXmlReader::LoadDocument() {
  document_ = TXmlDocCache::Global().GetDocument(FileName());
  ReportParseProblems();
  if (!document_->Root())
    throw Error("File \"" + FileName() + "\" maybe not a valid XML file.");
}

// The run's log hears what the parse met: the first few problems of the file, then how many
// more there were.
void TXmlReader::ReportParseProblems() {
  const TXmlProblems& problems = document_->Problems();
  readFailure_ = problems.failure.empty() ? "" : "The XML file \"" + FileName() + "\" is incomplete: " + problems.failure;
  TLogger& log = TLog::CmdLine();
  for (const TXmlMessage& problem : problems.first) log.Warn("XML file \"" + FileName() + "\": " + problem.text);
  if (problems.count > problems.first.size())
    log.Warn("XML file \"" + FileName() + "\": " + std::to_string(problems.count - problems.first.size()) +
             " more problems");
}

TNamedChildCursor TXmlReader::FirstRecord() const {
  return TNamedChildCursor(container_, recordName_);
}

void TXmlReader::Open() {
  LogFileInfo();
  SetRecNo(0);
  position_ = 0;
  repeatedPaths_.assign(1, "");
  candidateNames_.clear();
  LoadDocument();
  recordOnSteps_ = StepsOf(recordOnPath_);
  LocateDataItemContainer(recordPath_);
  if (!recordOnPath_.empty()) LocateRecordOnContainer(recordOnPath_, record_);
  rowCount_ = CountRows();
  FetchColumnNames();
  SetColumnNames(paths_.Columns());
  recordValues_.assign(paths_.Columns().size(), std::string());
  subRecordValues_.assign(paths_.Columns().size(), std::string());
  AdvanceRow();  // the first row is current; the row counter stays 0
  // A container without records stands in as the record; when it holds no value either
  // (an empty feed), it is no row at all, so an empty file never writes a row of blanks.
  if (!FirstRecord() && AllValuesEmpty()) {
    rowCount_ = 0;
    ClearValues();
  }
}

bool TXmlReader::AllValuesEmpty() const {
  const auto empty = [](const std::string& value) { return value.empty(); };
  return std::all_of(recordValues_.begin(), recordValues_.end(), empty) &&
         std::all_of(subRecordValues_.begin(), subRecordValues_.end(), empty);
}

void TXmlReader::Close() {
  // The document stays in the cache; the reader lets go of its share.
  document_.reset();
  container_ = {};
  record_ = {};
  recordCursor_ = {};
  subRecord_ = {};
}

int TXmlReader::CountRows() const {
  if (recordOnPath_.empty()) return recordCount_;
  int rows = 0;
  const auto countRowsOf = [&](const TXmlNode& record) {
    const std::string* missing = nullptr;
    const TNamedChildCursor subRecords = FirstSubRecord(record, recordOnSteps_, missing);
    rows += std::max<int>(1, static_cast<int>(subRecords.CountRemaining()));
  };
  if (TNamedChildCursor records = FirstRecord())
    for (; records; records.Next()) countRowsOf(records.Node());
  else
    countRowsOf(container_);
  return rows;
}

bool TXmlReader::HasNext() { return document_ && position_ <= rowCount_; }

void TXmlReader::Next() {
  if (!HasNext()) return;
  SetRecNo(GetRecNo() + 1);
  AdvanceRow();
}

void TXmlReader::GotoIndex(int n) {
  ClearValues();
  SetRecNo(0);
  position_ = 0;
  while (GetRecNo() < n && HasNext()) Next();
}

void TXmlReader::AdvanceRow() {
  ++position_;
  if (position_ > rowCount_) {
    ClearValues();
    return;
  }
  if (position_ > 1 && subRecord_) {
    TNamedChildCursor next = subRecord_;
    next.Next();
    if (next) {
      subRecord_ = next;
      CollectSubRecordValues();
      return;
    }
  }
  EnterRecord();
}

// Makes the next record current (the first one on the first row) with its first sub-record.
void TXmlReader::EnterRecord() {
  if (position_ == 1)
    recordCursor_ = FirstRecord();
  else
    recordCursor_.Next();
  record_ = recordCursor_ ? recordCursor_.Node() : TXmlNode(container_);
  CollectRecordValues();
  subRecord_ = {};
  const std::string* missing = nullptr;
  if (!recordOnPath_.empty()) subRecord_ = FirstSubRecord(record_, recordOnSteps_, missing);
  CollectSubRecordValues();
  if (missing) FailRecordOn(recordOnPath_, *missing);
}

void TXmlReader::ClearValues() {
  for (std::string& value : recordValues_) value.clear();
  for (std::string& value : subRecordValues_) value.clear();
}

void TXmlReader::CollectRecordValues() {
  for (std::string& value : recordValues_) value.clear();
  FetchDataListOnNode(TColumnPathIndex::kRecord, record_, sublevel_, recordValues_);
}

void TXmlReader::CollectSubRecordValues() {
  for (std::string& value : subRecordValues_) value.clear();
  if (subRecord_) FetchDataListOnNode(recordOnPrefix_, subRecord_.Node(), sublevel_, subRecordValues_);
}

// The value walk follows the column walk; a later value under the same column replaces an
// earlier one, and an empty value leaves the column without a value.
void TXmlReader::FetchDataListOnNode(TPathId prefix, const TXmlNode& node, int depth,
                                     std::vector<std::string>& values) {
  const TXmlElement element = AsElement(node);
  if (!element) {
    StoreValue(paths_.Child(prefix, node), node, values);
    return;
  }
  if (!element.HasChildElements()) StoreValue(paths_.Child(prefix, element), element, values);
  for (TXmlAttribute a = element.FirstAttribute(); a; a = a.NextAttribute())
    StoreValue(paths_.Child(prefix, a), a, values);
  VisitChildren(
      element, {.stopAfterLastName = prefix == TColumnPathIndex::kRecord},
      [](const TXmlElement&) {},
      [&](const TXmlElement& child) {
        const TPathId path = paths_.Child(prefix, child);
        if (!child.HasChildElements())
          StoreValue(path, child, values);
        else if (depth > 1 && paths_.LeadsToColumn(path))
          FetchDataListOnNode(path, child, depth - 1, values);
      });
}

void TXmlReader::StoreValue(TPathId path, const TXmlNode& node, std::vector<std::string>& values) {
  const int column = paths_.ColumnOf(path);
  if (column == TColumnPathIndex::kNoColumn) return;
  values[column].assign(node.ValueView(scratch_));
}

std::string_view TXmlReader::GetFieldValue(int i) {
  if (i < 0 || i >= static_cast<int>(recordValues_.size())) return {};
  if (!recordOnPath_.empty() && !subRecordValues_[i].empty()) return subRecordValues_[i];
  return recordValues_[i];
}

}  // namespace pentra
