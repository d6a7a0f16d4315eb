/*
 * Rows are read from the file on a worker thread and handed to the caller's thread in batches.
 * Produce streams the records (TXmlRecordStream), turns them into rows (TXmlRecordRows) and pushes
 * each batch onto the queue. On the caller's side, MoveTo pops batches until one holds the wanted
 * row, and hands each spent batch back to the queue. Asking for a row in a batch already handed
 * back stops the worker and starts a new one, which reads the file again from its start. Once a
 * counted total is set, it limits the read, and any difference from it fails the stream.
 */
#include "xmlsource/XmlRowStream.h"

#include "app/Error.h"
#include "xmlsource/XmlRecordRows.h"
#include "xmlsource/XmlReaderRecords.h"
#include "xmlsource/XmlRecordStream.h"

namespace pentra {

namespace {

// A batch is pushed as soon as it has 1024 rows or its text reaches 1 MiB, whichever comes first.
constexpr int kBatchRows = 1024;
constexpr size_t kBatchBytes = size_t(1) << 20;

}  // namespace

// A negative read prints as "more": counted 10, read -1 gives "... 10 rows counted, more read".
std::string TXmlRowStream::ChangedText(const std::string& file, int counted, int read) {
  return "The file \"" + file + "\" changed while it was read: " + std::to_string(counted) + " rows counted, " +
         (read < 0 ? "more" : std::to_string(read)) + " read";
}

TXmlRowStream::TXmlRowStream(TSource source) : source_(std::move(source)) { Start(); }

TXmlRowStream::~TXmlRowStream() { Stop(); }

// The completion callback keeps only the raw queue pointer, so a worker failure is stored in the
// queue and raised by the caller's next Pop.
void TXmlRowStream::Start() {
  failed_ = false;
  handedOut_ = 0;
  queue_ = std::make_unique<TRowBatchQueue>();
  // the caller gets a failure of the worker at the next batch it asks for
  worker_.Start([this] { Produce(); }, [queue = queue_.get()](TWorkResult<void> produced) {
    if (produced.Failed()) queue->Fail(produced.Error());
  });
}

// Leave comes before Wait so that a worker blocked in Push gets false and returns; otherwise Wait
// could hang.
void TXmlRowStream::Stop() {
  queue_->Leave();
  worker_.Wait();
  batch_.reset();
}

void TXmlRowStream::Produce() {
  TRowBatchQueue& queue = *queue_;
  TXmlRecordStream stream(source_.file, source_.recordPath, *source_.document, source_.sizes);
  TStreamRecords records(stream);
  TXmlRecordRows rows(*source_.paths, *source_.recordOn);
  rows.SetCharRefs(source_.charRefs);
  rows.Start(records, source_.sublevel);
  const int columns = static_cast<int>(source_.paths->Columns().size());
  int row = 0;
  std::unique_ptr<TRowBatch> batch = queue.Blank();
  batch->Start(1, columns);
  while (rows.Next()) {
    ++row;
    // With counted 100, row 101 breaks the loop before being added; row then differs from counted,
    // so the stream fails with "more".
    if (const int counted = counted_.load(std::memory_order_relaxed); counted >= 0 && row > counted) break;
    for (int i = 0; i < columns; ++i) batch->Add(rows.Value(i));
    for (const TXmlRecordRows::TNote& note : rows.Notes()) batch->notes.emplace_back(row, note);
    // Each batch's first row is fixed by Start; after a push the next batch starts at row + 1.
    if (++batch->rows == kBatchRows || batch->text.size() >= kBatchBytes) {
      if (!queue.Push(std::move(batch))) return;
      batch = queue.Blank();
      batch->Start(row + 1, columns);
    }
  }
  // A file that changed since its rows were counted would lose rows or gain rows cut
  // short: the rows of its last batch are not handed over.
  if (const int counted = counted_.load(std::memory_order_relaxed); counted >= 0 && row != counted)
    throw Error(ChangedText(source_.file, counted, row > counted ? -1 : row));
  // A final partial batch is pushed only when it holds rows; Finish then lets Pop return null.
  if (batch->rows > 0 && !queue.Push(std::move(batch))) return;
  queue.Finish();
}

// An n of 0 or less leaves no row current, so Holds stays false.
void TXmlRowStream::MoveTo(int n) {
  row_ = n;
  notes_.clear();
  if (n <= 0) return;
  // a row of a batch handed back is read again
  if (n <= handedOut_) {
    Stop();
    Start();
  }
  // After a failure nothing more is popped; the caller has already seen the error.
  if (failed_) return;
  while (!Holds()) {
    if (batch_) {
      // With a batch whose first row is 1025 and which holds 1024 rows, handedOut_ becomes 2048,
      // so any later MoveTo to row 2048 or below restarts the read.
      handedOut_ = batch_->first + batch_->rows - 1;
      queue_->Return(std::move(batch_));
    }
    try {
      // Pop raises a failure the worker stored; failed_ makes later moves return at once.
      batch_ = queue_->Pop();
    } catch (...) {
      failed_ = true;
      throw;
    }
    // A null batch means the rows have ended, and no row is current.
    if (!batch_) return;
  }
  batch_->NotesOf(n, notes_);
}

bool TXmlRowStream::Holds() const {
  // A batch holds the rows first through first + rows - 1.
  return batch_ && row_ >= batch_->first && row_ < batch_->first + batch_->rows;
}

std::string_view TXmlRowStream::Value(int i) const {
  // Returns an empty view when no row is current or the column index is out of range.
  if (!Holds() || i < 0 || i >= batch_->columns) return {};
  return batch_->Value(row_, i);
}

}  // namespace pentra
