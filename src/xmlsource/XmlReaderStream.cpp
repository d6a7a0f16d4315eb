// The streaming half of the XML reader: opening a file as a stream of records, whose rows
// are counted on a thread of their own while they are read.
#include "app/Error.h"
#include "app/Log.h"
#include "app/TextUtils.h"
#include "xmlsource/FileStamp.h"
#include "xmlsource/StreamRowCount.h"
#include "xmlsource/XmlReader.h"
#include "xmlsource/XmlReaderRecords.h"
#include "xmlsource/XmlRowStream.h"

namespace pentra {

bool TXmlReader::OpenStream() {
  const TRecordPath path = ParseRecordPath(recordPath_);
  // A path without "|" makes the root the one record, which a stream would hold whole.
  if (!path.hasRecords) return false;
  // The records' document: its names fill in as records are read, so the record-on path's
  // names go in first, for the path to find them (the stream puts in the record path's).
  auto document = std::make_shared<TXmlDocument>();
  for (const std::string& step : TRecordOnPath::StepsOf(recordOnPath_)) document->StringTable().Add(FoldCase(step));
  // The first records give the columns, each scanned with its sub-records as it is read;
  // the scan's text goes before the rows are read.
  {
    TXmlRecordStream stream(FileName(), path, *document, *stream_);
    // A multi-byte code page is decoded whole, not in parts.
    if (!stream.DecodesInParts()) return false;
    TStreamRecords records(stream);
    const TXmlElement first = records.First();
    if (!first) return OpenWithoutStreamRecords(path);
    recordSegment_ = path.recordSegment;
    standIn_ = {};
    recordOn_ = TRecordOnPath(recordOnPath_, document->StringTable());
    StartCount();
    TLog::Global().Debug("XmlReader.LocateDataItemContainer: " + recordPath_);
    ScanColumns(first, records, true);
  }
  if (!count_) TellCaseVariants();  // else once the count, and with it the parse problems, is in
  document_ = document;
  SetColumnNames(paths_.Columns());
  notesTold_.assign(paths_.Columns().size(), 0);
  rowStream_ = std::make_unique<TXmlRowStream>(
      TXmlRowStream::TSource{FileName(), path, document.get(), &paths_, &recordOn_, sublevel_, *stream_, charRefs_});
  if (!count_) rowStream_->SetCounted(rowCount_);
  AdvanceRow();  // the first row is current; the row counter stays 0
  return true;
}

bool TXmlReader::OpenWithoutStreamRecords(const TRecordPath& path) {
  // The whole text decides: without records the container is the record, held whole, which
  // the document reads. Otherwise the file lacks its root or a step of the path.
  count_.reset();
  const TStreamCount count = CountStream({FileName(), recordPath_, recordOnPath_, *stream_});
  const bool chainFound = count.stepsFound == path.ContainerSteps();
  if (!count.decodesInParts || (count.hasRoot && chainFound)) return false;
  ReportReading(count.problems, count.otherPrefixNames);
  if (!count.hasRoot) throw Error("File \"" + FileName() + "\" maybe not a valid XML file.");
  TLog::Global().Debug("XmlReader.LocateDataItemContainer: " + recordPath_);
  const std::string text = MissingStepText("record path", recordPath_, path.steps[count.stepsFound]);
  TLog::Global().Debug("XmlReader.LocateDataItemContainer: " + text);
  throw Error(text);
}

void TXmlReader::StartCount() {
  TStreamCountQuery query{FileName(), recordPath_, recordOnPath_, *stream_};
  // an earlier Open's count of the same file goes on
  if (count_ && count_->Counts(query)) return;
  count_.reset();
  const std::optional<TStreamCount> kept = KeptStreamCount(query);
  if (kept || ReadFileStamp(query.file).size < static_cast<int64_t>(query.sizes.countBesideBytes)) {
    ApplyCount(kept ? *kept : CountStream(query));
    return;
  }
  // A count that fails (a file ending inside a document type declaration) fails the run
  // where it comes in; the rows read until then stay read.
  count_ = std::make_unique<TStreamCountTask>(std::move(query));
}

bool TXmlReader::IsRecordCountKnown() {
  if (count_ && count_->Done()) TakeCount();
  return !count_;
}

void TXmlReader::TakeCount() {
  if (!count_) return;
  const std::unique_ptr<TStreamCountTask> task = std::move(count_);
  ApplyCount(task->Take());
}

void TXmlReader::ApplyCount(const TStreamCount& count) {
  recordCount_ = count.rows.records;
  rowCount_ = count.rows.rows;
  if (rowStream_) rowStream_->SetCounted(rowCount_);
  ReportReading(count.problems, count.otherPrefixNames);
  TellCaseVariants();
}

void TXmlReader::AdvanceStreamRow() {
  rowStream_->MoveTo(position_);
  ReportNotes(rowStream_->Notes());
  if (rowStream_->Failed()) return;
  const bool held = rowStream_->Holds();
  if (held && !IsRecordCountKnown()) return;
  // The rows read are the rows counted, or the file changed since it was counted: it
  // would lose rows, or gain rows the run does not expect.
  if (!held) TakeCount();
  const int read = held ? position_ : position_ - 1;
  if (held ? read <= rowCount_ : read == rowCount_) return;
  rowsDiffer_ = true;
  throw Error(TXmlRowStream::ChangedText(FileName(), rowCount_, held ? -1 : read));
}

}  // namespace pentra
