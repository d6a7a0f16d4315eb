#pragma once
// The rows of an XML file's records, read by a worker thread while the reader's caller
// writes them: the worker streams the records (TXmlRecordStream), collects each row
// (TXmlRecordRows) and hands the rows over in batches, so reading the file and writing the
// rows each have a core. Rows come in order, as many as the file holds; going back to an
// earlier row reads the file again from its start.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Worker.h"
#include "xml/XmlDocument.h"
#include "xmlsource/ColumnPathIndex.h"
#include "xmlsource/RecordOnPath.h"
#include "xmlsource/RecordPath.h"
#include "xmlsource/RowBatchQueue.h"
#include "xmlsource/StreamSizes.h"
#include "xmlsource/XmlRecordRows.h"

namespace pentra {

class TXmlRowStream {
public:
  // What the rows are read from. The worker uses the document, the paths and the record-on
  // path alone while it runs; they must outlive the stream.
  struct TSource {
    std::string file;
    TRecordPath recordPath;
    TXmlDocument* document;
    TColumnPathIndex* paths;
    const TRecordOnPath* recordOn;
    int sublevel = 1;
    TXmlStreamSizes sizes;
    TXmlCharRefs charRefs = TXmlCharRefs::Decode;
  };

  // The text of the failure of a file whose rows differ from the rows counted (read: -1
  // for more than counted).
  static std::string ChangedText(const std::string& file, int counted, int read);

  explicit TXmlRowStream(TSource source);
  ~TXmlRowStream();
  TXmlRowStream(const TXmlRowStream&) = delete;
  TXmlRowStream& operator=(const TXmlRowStream&) = delete;

  // Makes row n current (1-based; 0: none). Raises when the file cannot be read on; no row
  // follows then.
  void MoveTo(int n);
  // What the current row showed first.
  const std::vector<TXmlRecordRows::TNote>& Notes() const { return notes_; }
  // The file holds the current row: false before the first row and past the last.
  bool Holds() const;
  // The value of column i in the current row.
  std::string_view Value(int i) const;
  // The file could not be read to its end.
  bool Failed() const { return failed_; }
  // The rows the file was counted to hold, once the count is in: rows beyond them, or
  // fewer, fail the stream before its last batch is handed over.
  void SetCounted(int rows) { counted_.store(rows, std::memory_order_relaxed); }

private:
  void Start();
  void Stop();
  void Produce();

  TSource source_;
  std::unique_ptr<TRowBatchQueue> queue_;
  TWorker worker_;
  std::atomic<int> counted_{-1};
  std::unique_ptr<TRowBatch> batch_;  // holds the current row
  int handedOut_ = 0;                 // the last row of the batches handed back
  int row_ = 0;
  std::vector<TXmlRecordRows::TNote> notes_;
  bool failed_ = false;
};

}  // namespace pentra
