/*
 * Batches pass from a worker to the caller under one mutex. The worker takes a blank batch, fills
 * it and pushes it; the caller pops batches in order and returns each one to the blank pool. A
 * single condition variable serves both sides, so every change that can end a wait notifies all.
 */
#include "xmlsource/RowBatchQueue.h"

namespace pentra {

void TRowBatch::Start(int firstRow, int columnCount) {
  first = firstRow;
  rows = 0;
  columns = columnCount;
  // the room a huge value took goes back rather than waiting for another
  if (text.capacity() > kKeptTextBytes)
    text = std::string();
  else
    text.clear();
  ends.clear();
  notes.clear();
}

void TRowBatch::NotesOf(int row, std::vector<TXmlRecordRows::TNote>& out) const {
  for (const auto& [at, note] : notes)
    if (at == row) out.push_back(note);
}

std::unique_ptr<TRowBatch> TRowBatchQueue::Blank() {
  std::lock_guard guard(lock_);
  if (blank_.empty()) return std::make_unique<TRowBatch>();
  std::unique_ptr<TRowBatch> batch = std::move(blank_.back());
  blank_.pop_back();
  return batch;
}

bool TRowBatchQueue::Push(std::unique_ptr<TRowBatch> batch) {
  std::unique_lock guard(lock_);
  // Waits for room below kBatches, but Leave also ends the wait, so a worker blocked on a full
  // queue stops instead of hanging.
  changed_.wait(guard, [&] { return left_ || full_.size() < kBatches; });
  if (left_) return false;
  full_.push_back(std::move(batch));
  changed_.notify_all();
  return true;
}

void TRowBatchQueue::Finish() {
  std::lock_guard guard(lock_);
  finished_ = true;
  changed_.notify_all();
}

void TRowBatchQueue::Fail(std::exception_ptr error) {
  std::lock_guard guard(lock_);
  error_ = std::move(error);
  finished_ = true;
  changed_.notify_all();
}

std::unique_ptr<TRowBatch> TRowBatchQueue::Pop() {
  std::unique_lock guard(lock_);
  changed_.wait(guard, [&] { return !full_.empty() || finished_; });
  if (full_.empty()) {
    // Queued batches come out before the end or the error. The exchange clears the error, so a
    // later Pop returns null instead of raising it again.
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
    return nullptr;
  }
  std::unique_ptr<TRowBatch> batch = std::move(full_.front());
  full_.pop_front();
  changed_.notify_all();
  return batch;
}

void TRowBatchQueue::Return(std::unique_ptr<TRowBatch> batch) {
  std::lock_guard guard(lock_);
  // No notify is needed here, because Blank never waits: it makes a new batch when the pool is
  // empty.
  blank_.push_back(std::move(batch));
}

void TRowBatchQueue::Leave() {
  std::lock_guard guard(lock_);
  left_ = true;
  changed_.notify_all();
}

}  // namespace pentra
