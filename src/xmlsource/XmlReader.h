#pragma once
// The row source of every XML import. The record path names the record elements, the
// sublevel how deep below a record the columns reach, and the optional record-on path the
// elements inside each record that yield one row each (sub-records). Each row holds its
// record's values and, with a record-on path, its sub-record's values in the sub-record's
// columns (XmlRecordRows.h says how repeated elements fill a row).
//
// Rows follow document order. The records are every element the record path reaches, under
// every container of its steps; every record yields one row per sub-record, or one row when
// it has none, and GetRecordCount is exactly the number of rows Next delivers. Columns are
// the paths found in the first records and all their sub-records, and the columns the
// session names (SetNamedColumns), which are read from every record wherever they first
// appear.
//
// The reader works on the parsed document of the document cache, or, when it is set to
// stream, on the file itself: it reads the records one at a time, so memory does not grow
// with the file, and counts the rows on a second thread meanwhile (IsRecordCountKnown is
// false until the count is in). Both give the same columns, rows, values and errors.
#include <memory>
#include <string>
#include <vector>

#include "xml/XmlDocument.h"
#include "xmlsource/ColumnPathIndex.h"
#include "xmlsource/FileReader.h"
#include "xmlsource/RecordOnPath.h"
#include "xmlsource/RecordPath.h"
#include "xmlsource/StreamSizes.h"
#include "xmlsource/XmlRecordRows.h"

namespace pentra {

class TXmlRowStream;
class TStreamCountTask;
struct TStreamCount;

class TXmlReader : public TFileReader {
public:
  using TPathId = TColumnPathIndex::TPathId;
  static constexpr int kScannedRecords = 10;

  TXmlReader();
  ~TXmlReader() override;

  void SetRecordPath(std::string path) { recordPath_ = std::move(path); }
  const std::string& RecordPath() const { return recordPath_; }
  void SetSublevel(int sublevel) { sublevel_ = sublevel; }
  int Sublevel() const { return sublevel_; }
  // Whether values decode character references (the default) or keep them as written.
  void SetCharRefs(TXmlCharRefs refs) {
    charRefs_ = refs;
    rows_.SetCharRefs(refs);
  }
  void SetRecordOnPath(std::string path) { recordOnPath_ = std::move(path); }
  const std::string& RecordOnPath() const { return recordOnPath_; }
  // The columns the session names: columns of every row, also where the first records
  // lack them.
  void SetNamedColumns(std::vector<std::string> names) { namedColumns_ = std::move(names); }
  // Whether Open streams the file where the record path allows it (see OpenStream), and in
  // what sizes it reads.
  void SetStreamed(bool on, const TXmlStreamSizes& sizes = {});
  bool Streams() const { return rowStream_ != nullptr; }

  // The row source.
  std::string GetPositionText() const override;
  void Open() override;
  void Close() override;
  void GotoIndex(int n) override;
  bool HasNext() override;
  void Next() override;
  int GetRecordCount() override {
    TakeCount();
    return rowCount_;
  }
  bool IsRecordCountKnown() override;
  // Known once the row count is in: at the latest when the rows were read to the end.
  std::string ReadFailure() override {
    IsRecordCountKnown();
    return readFailure_;
  }
  std::string_view GetFieldValue(int i) override;

  // The structure analysis. These work on the document of the last Open (FetchChildNames
  // fetches it itself).
  // Resolves the record path into its steps, the records' count and the stand-in.
  void LocateDataItemContainer(const std::string& recordPath);
  // Fills the column names and the repeated paths.
  void FetchColumnNames();
  // The column walk of one element below the path prefix, depth levels deep.
  void FetchColumnNamesOnNode(TPathId prefix, const TXmlElement& element, int depth);
  // Fills the candidate names: the distinct child names of the element the whole path
  // leads to.
  void FetchChildNames(const std::string& recordPath);

  // First an empty entry, then each path whose element's children repeat.
  const std::vector<std::string>& RepeatedPaths() const { return repeatedPaths_; }
  const std::vector<std::string>& CandidateNames() const { return candidateNames_; }
  // The last segment of the record path as written; "<>" for an empty path.
  const std::string& RecordSegment() const { return recordSegment_; }
  const TXmlDocument* Document() const { return document_.get(); }

private:
  class TDocumentRecords;

  void LoadDocument();
  // Tells the run's log, once per version of the file, what the parse met and the names
  // the records' name has under other prefixes (elements that are no records); keeps the
  // read failure.
  void ReportReading(const TXmlProblems& problems, const std::vector<std::string>& otherPrefixNames);
  TXmlStringId FoldedId(std::string_view name) const;
  // The first element the first steps of the path reach; raises for a step that reaches none.
  TXmlElement ResolveRecordPath(const std::string& recordPath, const TRecordPath& path, size_t steps);
  int CountRows() const;
  // The column scan over the first records and all their sub-records, then the named
  // columns; with a record path that reaches no record, named columns none of which the
  // stand-in has fail the open.
  void ScanColumns(const TXmlElement& first, TXmlRecordRows::TRecords& records, bool recordsFound);
  // Adds the named columns the scan did not find.
  void AddNamedColumns(bool recordsFound);
  // The column walk of one element into paths.
  void WalkColumns(TColumnPathIndex& paths, TPathId prefix, const TXmlElement& element, int depth);
  // Keeps a name the walk met that joined the column of a name differing only in case.
  void NoteCaseVariant(const std::string& column, std::string_view name);
  // Tells the run's log, once per pair, the names the last scan found joined in one column
  // by case; after the parse problems, wherever either reader tells those.
  void TellCaseVariants();
  // Opens the file as a stream; false when the document is to be read instead.
  bool OpenStream();
  // A file whose stream shows no record: false when the document is to be read instead;
  // raises what the file lacks.
  bool OpenWithoutStreamRecords(const TRecordPath& path);
  // Tells the run's log what the current row is the first to show.
  void ReportNotes(const std::vector<TXmlRecordRows::TNote>& notes);
  // The stream's row count: the one kept for the file, or one started beside the reading.
  void StartCount();
  // Waits for a count still running and takes it in.
  void TakeCount();
  void ApplyCount(const TStreamCount& count);
  void AdvanceRow();
  void AdvanceStreamRow();

  // Settings.
  std::string recordPath_;
  int sublevel_ = 1;
  TXmlCharRefs charRefs_ = TXmlCharRefs::Decode;
  std::string recordOnPath_;
  std::vector<std::string> namedColumns_;
  std::unique_ptr<TXmlStreamSizes> stream_;  // set: Open streams where it can

  // What Open found.
  std::shared_ptr<const TXmlDocument> document_;
  std::string recordSegment_;
  std::vector<TXmlStringId> recordSteps_;  // folded, below the root; 0 for a name no element has
  TXmlElement standIn_;                     // the first container: the record when none is found
  std::string readFailure_;  // why the file may hold more rows than read, for the run's verdict
  std::string reportedProblems_;  // the file version whose problems the log heard
  std::string namedColumnsTold_;  // the file and the named columns the log heard were not scanned
  std::vector<std::pair<std::string, std::string>> caseVariants_;  // (column, name) of the last scan
  std::vector<std::string> caseVariantsTold_;                       // "column|name" the log heard
  int recordCount_ = 0;          // at least 1 once opened: the container stands in for none
  int rowCount_ = 0;
  TRecordOnPath recordOn_;
  TColumnPathIndex paths_;
  std::vector<std::string> repeatedPaths_;
  std::vector<std::string> candidateNames_;
  std::vector<uint8_t> notesTold_;  // by column: the note kinds the log heard since Open

  // The current row: of the document, or of the stream.
  int position_ = 0;  // 1-based row whose values are held; 0 before the first
  std::unique_ptr<TDocumentRecords> documentRecords_;
  TXmlRecordRows rows_;
  std::unique_ptr<TXmlRowStream> rowStream_;
  std::unique_ptr<TStreamCountTask> count_;  // while the stream's rows are counted
  bool rowsDiffer_ = false;                  // the stream's rows are not the rows counted
};

}  // namespace pentra
