#pragma once
// The row source of every XML import. The record path names the record elements, the
// sublevel how deep below a record the columns reach, and the optional record-on path an
// element inside each record that yields one row per occurrence (a sub-record). Columns are
// the paths found in the first records; each row holds its record's values and, with a
// record-on path, its sub-record's values, which win where both have the same column.
//
// Rows follow document order. Every record yields one row per sub-record, or one row when
// it has none, and GetRecordCount is exactly the number of rows Next delivers.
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
  void SetRecordOnPath(std::string path) { recordOnPath_ = std::move(path); }
  const std::string& RecordOnPath() const { return recordOnPath_; }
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
  // Resolves the record path into the container element and its records.
  void LocateDataItemContainer(const std::string& recordPath);
  // Resolves the sub-records of one record.
  void LocateRecordOnContainer(const std::string& recordOnPath, const TXmlNode& record);
  // Fills the column names and the repeated paths.
  void FetchColumnNames();
  // The column walk of one element below the path prefix, depth levels deep.
  void FetchColumnNamesOnNode(TPathId prefix, const TXmlNode& node, int depth);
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
  void ReportParseProblems(const TXmlProblems& problems);
  TXmlStringId FoldedId(std::string_view name) const;
  TXmlElement ResolveRecordPath(const std::string& recordPath, const TRecordPath& path, bool wholePath) const;
  TNamedChildCursor FirstRecord() const;
  int CountRows() const;
  // The column scan over the first records, from first on; first stays valid for the scan
  // of its sub-records.
  void ScanColumns(const TXmlNode& first, TXmlRecordRows::TRecords& records);
  // Opens the file as a stream; false when the document is to be read instead.
  bool OpenStream();
  // A file whose stream shows no record the stream can read: false when the document is to
  // be read instead; raises what the file lacks.
  bool OpenWithoutStreamRecords(const TRecordPath& path);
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
  std::string recordOnPath_;
  std::unique_ptr<TXmlStreamSizes> stream_;  // set: Open streams where it can

  // What Open found.
  std::shared_ptr<const TXmlDocument> document_;
  std::string recordSegment_;
  TXmlElement container_;
  TXmlStringId recordName_ = 0;  // folded; 0 when no child can match
  std::string readFailure_;  // the parse's first failure, for the run's verdict
  int recordCount_ = 0;          // at least 1 once opened: the container stands in for none
  int rowCount_ = 0;
  TRecordOnPath recordOn_;
  TColumnPathIndex paths_;
  std::vector<std::string> repeatedPaths_;
  std::vector<std::string> candidateNames_;

  // The current row: of the document, or of the stream.
  int position_ = 0;  // 1-based row whose values are held; 0 before the first
  std::unique_ptr<TDocumentRecords> documentRecords_;
  TXmlRecordRows rows_;
  std::unique_ptr<TXmlRowStream> rowStream_;
  std::unique_ptr<TStreamCountTask> count_;  // while the stream's rows are counted
  bool rowsDiffer_ = false;                  // the stream's rows are not the rows counted
};

}  // namespace pentra
