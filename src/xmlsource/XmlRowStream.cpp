#include "xmlsource/XmlRowStream.h"

#include "app/Error.h"
#include "xmlsource/XmlRecordRows.h"
#include "xmlsource/XmlReaderRecords.h"
#include "xmlsource/XmlRecordStream.h"

namespace pentra {

namespace {

constexpr int kBatchRows = 1024;
constexpr size_t kBatchBytes = size_t(1) << 20;

}  // namespace

TXmlRowStream::TXmlRowStream(TSource source) : source_(std::move(source)) { Start(); }

TXmlRowStream::~TXmlRowStream() { Stop(); }

void TXmlRowStream::Start() {
  failed_ = false;
  queue_ = std::make_unique<TRowBatchQueue>();
  worker_ = std::thread([this] { Produce(); });
}

void TXmlRowStream::Stop() {
  if (!worker_.joinable()) return;
  queue_->Leave();
  worker_.join();
  batch_.reset();
}

void TXmlRowStream::Produce() {
  TRowBatchQueue& queue = *queue_;
  try {
    TXmlRecordStream stream(source_.file, source_.recordPath, *source_.document, source_.sizes);
    TStreamRecords records(stream);
    TXmlRecordRows rows(*source_.paths, *source_.recordOn);
    rows.Start(records, source_.sublevel);
    const int columns = static_cast<int>(source_.paths->Columns().size());
    int row = 0;
    std::unique_ptr<TRowBatch> batch = queue.Blank();
    batch->Start(1, columns);
    while (rows.Next()) {
      if (++row > source_.rows) break;
      for (int i = 0; i < columns; ++i) batch->Add(rows.Value(i));
      if (rows.Missing()) batch->missing.emplace_back(row, *rows.Missing());
      if (++batch->rows == kBatchRows || batch->text.size() >= kBatchBytes) {
        if (!queue.Push(std::move(batch))) return;
        batch = queue.Blank();
        batch->Start(row + 1, columns);
      }
    }
    // A file that changed since its rows were counted would lose rows or gain blank ones.
    if (row != source_.rows)
      throw Error("The file \"" + source_.file + "\" changed while it was read: " + std::to_string(source_.rows) +
                  " rows counted, " + (row > source_.rows ? "more" : std::to_string(row)) + " read");
    if (batch->rows > 0 && !queue.Push(std::move(batch))) return;
    queue.Finish();
  } catch (...) {
    queue.Fail(std::current_exception());
  }
}

const std::string* TXmlRowStream::MoveTo(int n) {
  row_ = n;
  if (n <= 0) return nullptr;
  if (batch_ && n < batch_->first) {
    Stop();
    Start();
  }
  if (failed_) return nullptr;
  while (!batch_ || n >= batch_->first + batch_->rows) {
    if (batch_) queue_->Return(std::move(batch_));
    try {
      batch_ = queue_->Pop();
    } catch (...) {
      failed_ = true;
      throw;
    }
    if (!batch_) return nullptr;
  }
  return batch_->Missing(n);
}

std::string_view TXmlRowStream::Value(int i) const {
  if (!batch_ || row_ < batch_->first || row_ >= batch_->first + batch_->rows) return {};
  if (i < 0 || i >= batch_->columns) return {};
  return batch_->Value(row_, i);
}

}  // namespace pentra
