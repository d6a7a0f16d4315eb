#pragma once
// Rows handed from a worker thread to the reader's caller in batches, through a queue of a
// few batches: the worker waits while the queue is full, the caller while it is empty. A
// batch the caller is done with goes back to the worker, so their memory is reused.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "xmlsource/XmlRecordRows.h"

namespace pentra {

struct TRowBatch {
  static constexpr size_t kKeptTextBytes = size_t(4) << 20;  // room kept for the next rows

  int first = 1;  // the number of its first row
  int rows = 0;
  int columns = 0;
  std::string text;             // the values, one after the other
  std::vector<uint32_t> ends;   // where each value ends in text, row by row
  std::vector<std::pair<int, TXmlRecordRows::TNote>> notes;  // by row: what it showed first

  void Start(int firstRow, int columnCount);
  void Add(std::string_view value) {
    text.append(value);
    ends.push_back(static_cast<uint32_t>(text.size()));
  }
  std::string_view Value(int row, int column) const {
    const size_t at = static_cast<size_t>(row - first) * columns + column;
    const uint32_t begin = at == 0 ? 0 : ends[at - 1];
    return std::string_view(text.data() + begin, ends[at] - begin);
  }
  // Appends the notes of row to out.
  void NotesOf(int row, std::vector<TXmlRecordRows::TNote>& out) const;
};

class TRowBatchQueue {
public:
  static constexpr size_t kBatches = 4;

  // The worker's side. A batch to fill (a returned one when there is one).
  std::unique_ptr<TRowBatch> Blank();
  // False when the caller has left: the worker stops.
  bool Push(std::unique_ptr<TRowBatch> batch);
  void Finish();                       // no batch follows
  void Fail(std::exception_ptr error);  // the worker failed; the caller gets the error

  // The caller's side. The next batch; null after the last. Raises the worker's failure.
  std::unique_ptr<TRowBatch> Pop();
  void Return(std::unique_ptr<TRowBatch> batch);
  void Leave();  // the worker may stop

private:
  std::mutex lock_;
  std::condition_variable changed_;
  std::deque<std::unique_ptr<TRowBatch>> full_;
  std::vector<std::unique_ptr<TRowBatch>> blank_;
  bool finished_ = false;
  bool left_ = false;
  std::exception_ptr error_;
};

}  // namespace pentra
