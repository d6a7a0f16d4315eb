// The record reading half of the XML reader: opening a file and moving through its rows.
#include "xmlsource/XmlReader.h"

#include <utility>

#include "app/Error.h"
#include "app/Log.h"
#include "xmlsource/FileStamp.h"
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
  if (!document_->Root()) {
    ReportReading(document_->Problems(), {});
    throw Error("File \"" + FileName() + "\" maybe not a valid XML file.");
  }
}

namespace {

// The messages of the parser's repairs of a file's structure: the elements after one may
// stand elsewhere than the file meant, records outside the record path among them.
bool IsStructuralRepair(const std::string& text) {
  for (const char* repair : {"begin and end tag mismatch", "level mismatch between", "illegal end tag",
                             "unsupported tag (\"EndTag\")"})
    if (text.starts_with(repair)) return true;
  return false;
}

// Why a file may hold more rows, or other rows, than were read from it; empty when it was
// read as written.
std::string ReadFailureOf(const std::string& file, const TXmlProblems& problems) {
  if (!problems.failure.empty()) return "The XML file \"" + file + "\" is incomplete: " + problems.failure;
  std::string repairs;
  for (const TXmlMessage& problem : problems.first)
    if (IsStructuralRepair(problem.text)) repairs += (repairs.empty() ? "" : "; ") + problem.text;
  if (repairs.empty()) return "";
  return "The XML file \"" + file + "\" needed repairs of its structure, so rows may be missing or misplaced: " +
         repairs;
}

}  // namespace

// The run's log hears what the parse met, once per version of the file: the first few
// problems, then how many more there were.
void TXmlReader::ReportReading(const TXmlProblems& problems, const std::vector<std::string>& otherPrefixNames) {
  readFailure_ = ReadFailureOf(FileName(), problems);
  const TFileStamp stamp = ReadFileStamp(FileName());
  const std::string version = FileName() + "|" + std::to_string(stamp.size) + "|" + std::to_string(stamp.writeTimeNs);
  if (std::exchange(reportedProblems_, version) == version) return;
  TLogger& log = TLog::CmdLine();
  for (const TXmlMessage& problem : problems.first) log.Warn("XML file \"" + FileName() + "\": " + problem.text);
  if (problems.count > problems.first.size())
    log.Warn("XML file \"" + FileName() + "\": " + std::to_string(problems.count - problems.first.size()) +
             " more problems");
  for (const std::string& name : otherPrefixNames)
    log.Warn("XML file \"" + FileName() + "\": the elements <" + name + "> are no records of the record path \"" +
             recordPath_ + "\" (the prefix differs); they are skipped");
}

void TXmlReader::ReportNotes(const std::vector<TXmlRecordRows::TNote>& notes) {
  using TNoteKind = TXmlRecordRows::TNoteKind;
  for (const TXmlRecordRows::TNote& note : notes) {
    uint8_t& told = notesTold_[static_cast<size_t>(note.column)];
    if (told & static_cast<uint8_t>(note.kind)) continue;
    told |= static_cast<uint8_t>(note.kind);
    const std::string column = "\"" + ColumnNames()[static_cast<size_t>(note.column)] + "\"";
    if (note.kind == TNoteKind::Repeated)
      TLog::CmdLine().Warn("XML file \"" + FileName() + "\": the column " + column +
                           " holds one value per row where a record repeats it (first met at row " +
                           std::to_string(position_) +
                           "); the repeated values were left out. To import each of them, read them as rows of "
                           "their own into a child table: a record-on path, or a record path, to the repeated "
                           "element.");
    else
      TLog::CmdLine().Warn("XML file \"" + FileName() + "\": an attribute and a child element are both named " +
                           column + " (first met at row " + std::to_string(position_) +
                           "); the column holds the child element's value.");
  }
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
  ReportReading(document_->Problems(), OtherPrefixNames(document_->Root(), ParseRecordPath(recordPath_)));
  LocateDataItemContainer(recordPath_);
  documentRecords_ = std::make_unique<TDocumentRecords>(document_->Root(), recordSteps_, standIn_);
  const bool recordsFound = bool(TElementPathCursor(document_->Root(), recordSteps_));
  rowCount_ = CountRows();
  ScanColumns(documentRecords_->First(), *documentRecords_, recordsFound);
  TellCaseVariants();
  SetColumnNames(paths_.Columns());
  notesTold_.assign(paths_.Columns().size(), 0);
  rows_.Start(*documentRecords_, sublevel_);
  AdvanceRow();  // the first row is current; the row counter stays 0
  // A container without records stands in as the record; when it holds no value either
  // (an empty feed), it is no row at all, so an empty file never writes a row of blanks.
  if (!recordsFound && rows_.AllValuesEmpty()) {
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
  standIn_ = {};
}

int TXmlReader::CountRows() const {
  if (recordOn_.Empty()) return recordCount_;
  TDocumentRecords records(document_->Root(), recordSteps_, standIn_);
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
  ReportNotes(rows_.Notes());
}

std::string_view TXmlReader::GetFieldValue(int i) {
  return rowStream_ ? rowStream_->Value(i) : rows_.Value(i);
}

}  // namespace pentra
