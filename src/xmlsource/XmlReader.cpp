// The record reading half of the XML reader: opening a file and moving through its rows.
#include "xmlsource/XmlReader.h"

#include "app/Error.h"
#include "app/Log.h"
#include "xmlsource/StreamRowCount.h"
#include "xmlsource/XmlDocCache.h"
#include "xmlsource/XmlReaderRecords.h"
#include "xmlsource/XmlRowStream.h"

namespace pentra {

TXmlReader::TXmlReader() : rows_(paths_, recordOn_) { SetHasFieldNames(true); }

TXmlReader::~TXmlReader() = default;

void TXmlReader::SetStreamed(bool on, const TXmlStreamSizes& sizes) {
  stream_ = on ? std::make_unique<TXmlStreamSizes>(sizes) : nullptr;
}

std::string TXmlReader::GetPositionText() const {
  return " Row " + std::to_string(GetRecNo() + 1);
}

void TXmlReader::LoadDocument() {
  document_ = TXmlDocCache::Global().GetDocument(FileName());
  ReportParseProblems(document_->Problems());
  if (!document_->Root())
    throw Error("File \"" + FileName() + "\" maybe not a valid XML file.");
}

// The run's log hears what the parse met: the first few problems of the file, then how many
// more there were.
void TXmlReader::ReportParseProblems(const TXmlProblems& problems) {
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
  rowStream_.reset();
  rowsDiffer_ = false;
  documentRecords_.reset();
  document_.reset();
  if (stream_ && OpenStream()) return;
  count_.reset();
  LoadDocument();
  recordOn_ = TRecordOnPath(recordOnPath_, document_->StringTable());
  LocateDataItemContainer(recordPath_);
  documentRecords_ = std::make_unique<TDocumentRecords>(container_, recordName_);
  const TXmlNode first = documentRecords_->First();
  if (!recordOn_.Empty()) LocateRecordOnContainer(recordOnPath_, first);
  rowCount_ = CountRows();
  ScanColumns(first, *documentRecords_);
  SetColumnNames(paths_.Columns());
  rows_.Start(*documentRecords_, sublevel_);
  AdvanceRow();  // the first row is current; the row counter stays 0
  // A container without records stands in as the record; when it holds no value either
  // (an empty feed), it is no row at all, so an empty file never writes a row of blanks.
  if (!FirstRecord() && rows_.AllValuesEmpty()) {
    rowCount_ = 0;
    rows_.Clear();
  }
}

void TXmlReader::Close() {
  // The document stays in the cache; the reader lets go of its share. A row count still
  // running goes on: the count stays the reader's after Close.
  rowStream_.reset();
  rows_.Clear();
  documentRecords_.reset();
  document_.reset();
  container_ = {};
}

int TXmlReader::CountRows() const {
  if (recordOn_.Empty()) return recordCount_;
  TDocumentRecords records(container_, recordName_);
  return CountRecordRows(records, recordOn_).rows;
}

bool TXmlReader::HasNext() {
  // before the first row (GotoIndex), or on a row the stream holds
  if (rowStream_) return position_ == 0 || (rowStream_->Holds() && !rowsDiffer_);
  return document_ && position_ <= rowCount_;
}

void TXmlReader::Next() {
  if (!HasNext()) return;
  SetRecNo(GetRecNo() + 1);
  AdvanceRow();
}

void TXmlReader::GotoIndex(int n) {
  if (rowStream_)
    rowStream_->MoveTo(0);
  else if (documentRecords_)
    rows_.Start(*documentRecords_, sublevel_);
  SetRecNo(0);
  position_ = 0;
  while (GetRecNo() < n && HasNext()) Next();
}

void TXmlReader::AdvanceRow() {
  ++position_;
  if (rowStream_) {
    AdvanceStreamRow();
    return;
  }
  if (position_ > rowCount_) {
    rows_.Clear();
    return;
  }
  rows_.Next();
  if (const std::string* missing = rows_.Missing()) recordOn_.Fail(*missing);
}

std::string_view TXmlReader::GetFieldValue(int i) {
  return rowStream_ ? rowStream_->Value(i) : rows_.Value(i);
}

}  // namespace pentra
