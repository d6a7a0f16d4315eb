// The streaming half of the XML reader: opening a file as a stream of records.
#include <mutex>

#include "app/Error.h"
#include "app/Log.h"
#include "app/TextUtils.h"
#include "xmlsource/FileStamp.h"
#include "xmlsource/XmlReader.h"
#include "xmlsource/XmlReaderRecords.h"
#include "xmlsource/XmlRowStream.h"

namespace pentra {

namespace {

// What a first pass over the whole text finds out.
struct TStreamCount {
  bool decodesInParts = true;
  bool hasRoot = false;
  size_t stepsFound = 0;  // of the container chain
  bool recordAttribute = false;
  TRecordRowCount rows;
  TXmlProblems problems;
};

// The count of the last file counted, so that a run's second Open (after the one that read
// the columns and samples) does not read the file again.
struct TCountMemo {
  std::string file;
  TFileStamp stamp;
  std::string recordPath;
  std::string recordOnPath;
  TStreamCount count;
};

TStreamCount CountStream(const std::string& file, const std::string& recordPath, const std::string& recordOnPath,
                         TXmlDocument& document, const TXmlStreamSizes& sizes) {
  static std::mutex lock;
  static TCountMemo memo;
  const TFileStamp stamp = ReadFileStamp(file);
  {
    std::lock_guard guard(lock);
    if (memo.file == file && memo.stamp == stamp && memo.recordPath == recordPath && memo.recordOnPath == recordOnPath)
      return memo.count;
  }
  TStreamCount count;
  TXmlRecordStream stream(file, ParseRecordPath(recordPath), document, sizes);
  count.decodesInParts = stream.DecodesInParts();
  if (!count.decodesInParts) return count;
  if (recordOnPath.empty()) {
    count.rows.records = count.rows.rows = static_cast<int>(stream.SkipToEnd());
  } else {
    // the sub-records of every record are counted on the record built
    TStreamRecords records(stream);
    count.rows = CountRecordRows(records, TRecordOnPath(recordOnPath, document.StringTable()));
    stream.SkipToEnd();
  }
  count.hasRoot = stream.HasRoot();
  count.stepsFound = stream.StepsFound();
  count.recordAttribute = stream.ContainerHasRecordAttribute();
  count.problems = stream.Problems();
  std::lock_guard guard(lock);
  memo = {file, stamp, recordPath, recordOnPath, count};
  return count;
}

}  // namespace

bool TXmlReader::OpenStream() {
  const TRecordPath path = ParseRecordPath(recordPath_);
  // A path without "|" makes the root the one record, which a stream would hold whole.
  if (!path.hasRecords) return false;
  // The records' document: its names fill in as records are read, so the record-on path's
  // names go in first, for the path to find them (the stream puts in the record path's).
  auto document = std::make_shared<TXmlDocument>();
  for (const std::string& step : TRecordOnPath::StepsOf(recordOnPath_)) document->StringTable().Add(FoldCase(step));
  const TStreamCount count = CountStream(FileName(), recordPath_, recordOnPath_, *document, *stream_);
  // A multi-byte code page is decoded whole, not in parts.
  if (!count.decodesInParts) return false;
  const bool chainFound = count.stepsFound == path.ContainerSteps();
  // Without records the container is the record, held whole; records named by attributes
  // of the container come before its elements: both are read from the document.
  if (count.hasRoot && chainFound && (count.rows.records == 0 || count.recordAttribute)) return false;
  ReportParseProblems(count.problems);
  if (!count.hasRoot) throw Error("File \"" + FileName() + "\" maybe not a valid XML file.");
  TLog::Global().Debug("XmlReader.LocateDataItemContainer: " + recordPath_);
  if (!chainFound) {
    const std::string text = MissingStepText("record path", recordPath_, path.steps[count.stepsFound]);
    TLog::Global().Debug("XmlReader.LocateDataItemContainer: " + text);
    throw Error(text);
  }

  recordSegment_ = path.recordSegment;
  container_ = {};
  recordCount_ = count.rows.records;
  rowCount_ = count.rows.rows;
  recordOn_ = TRecordOnPath(recordOnPath_, document->StringTable());
  {
    // the first records for the columns, kept while the first one's sub-records are scanned
    TXmlRecordStream stream(FileName(), path, *document, *stream_);
    TStreamRecords records(stream, true);
    const TXmlNode first = records.First();
    if (!recordOn_.Empty()) LocateRecordOnContainer(recordOnPath_, first);
    ScanColumns(first, records);
  }
  document_ = document;
  SetColumnNames(paths_.Columns());
  rowStream_ = std::make_unique<TXmlRowStream>(TXmlRowStream::TSource{
      FileName(), path, document.get(), &paths_, &recordOn_, sublevel_, rowCount_, *stream_});
  AdvanceRow();  // the first row is current; the row counter stays 0
  return true;
}

}  // namespace pentra
