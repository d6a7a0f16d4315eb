/*
 * Runs a window's SQL requests on one worker thread. Post queues a closure under the mutex and
 * wakes Loop, which runs the closures one at a time and sets running_ while each runs. Run, Fetch,
 * Count and ApplyEdits each queue a closure that works on cursor_ and reports through its
 * callback. stop_ is an atomic flag passed to the SQL calls; Stop, Cancel and the destructor set
 * it, and Loop clears it after each request.
 */
#include "sqlrun/SqlExecution.h"

#include <chrono>

#include "app/Error.h"
#include "app/Log.h"
#include "db/SqliteConnection.h"
#include "sqlrun/ResultCursor.h"
#include "sqlrun/SqlRun.h"
#include "sqlrun/StopScope.h"

namespace pentra {

namespace {

int64_t MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TSqlExecution::TSqlExecution(TSqliteConnection& connection) : connection_(connection) {
  // The second function receives how the loop ended, so anything that escapes Loop is logged, not
  // lost.
  worker_.Start([this] { Loop(); }, [](TWorkResult<void> loop) {
    if (loop.Failed()) TLog::Global().Error("The SQL window's requests ended: " + loop.ErrorText());
  });
}

TSqlExecution::~TSqlExecution() {
  {
    std::lock_guard lock(mutex_);
    // Waiting requests are dropped before the flags are set, so the loop quits without starting
    // another one. Wait then joins the worker, and the worker releases cursor_ itself.
    tasks_.clear();
    quit_ = true;
    if (running_) stop_ = true;
  }
  wake_.notify_one();
  worker_.Wait();
}

void TSqlExecution::Post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void TSqlExecution::Loop() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      // The predicate covers wakeups that arrive before the wait begins as well as spurious ones.
      wake_.wait(lock, [this] { return quit_ || !tasks_.empty(); });
      // quit_ is checked first, so requests still queued are not run once the object is being
      // destroyed.
      if (quit_) break;
      task = std::move(tasks_.front());
      tasks_.pop_front();
      running_ = true;
    }
    // Each request reports its own failures through its callback; what escapes one is
    // logged, and the next request runs.
    try {
      // Only std::exception is caught here. Anything else escapes Loop and ends the worker, which
      // the Start callback logs.
      task();
    } catch (const std::exception& error) {
      TLog::Global().Error(std::string("A request of the SQL window failed: ") + error.what());
    }
    std::lock_guard lock(mutex_);
    running_ = false;
    // stop_ is cleared only after a request ends. A Stop set while the queue waited therefore
    // applies to the next request, and no stop carries over past it.
    stop_ = false;
    idle_.notify_all();
  }
  cursor_.reset();
}

void TSqlExecution::Stop() {
  std::lock_guard lock(mutex_);
  // Stop does nothing when the object is idle, so a request posted later is not stopped by it.
  if (running_ || !tasks_.empty()) stop_ = true;
}

void TSqlExecution::Cancel() {
  std::unique_lock lock(mutex_);
  tasks_.clear();
  if (running_) stop_ = true;
  // Loop notifies idle_ after each request. Calling this from a callback on the worker would wait
  // forever, since running_ stays true until that callback returns.
  idle_.wait(lock, [this] { return !running_; });
}

bool TSqlExecution::Busy() const {
  std::lock_guard lock(mutex_);
  return running_ || !tasks_.empty();
}

void TSqlExecution::Run(std::string text, bool countAllowed, std::function<void(int64_t)> progress,
                        std::function<void(TSqlRunResult)> done) {
  Post([this, text = std::move(text), countAllowed, progress = std::move(progress), done = std::move(done)] {
    const auto start = std::chrono::steady_clock::now();
    // The previous result is released first, so its statement is closed before the new text runs.
    cursor_.reset();
    TSqlRunOutcome outcome = RunSqlText(connection_, text, countAllowed, progress, stop_);
    TSqlRunResult result;
    result.failed = outcome.failed;
    result.error = std::move(outcome.error);
    result.affected = outcome.affected;
    result.transaction = outcome.transaction;
    result.countRecords = outcome.countRecords;
    result.query = outcome.query;
    if (outcome.result) {
      cursor_ = std::move(outcome.result);
      result.hasResult = true;
      result.columns = cursor_->ColumnNames();
      for (int column = 0; column < static_cast<int>(result.columns.size()); ++column)
        result.editable.push_back(cursor_->Editable(column));
      try {
        const TStopScope scope(connection_.Handle(), stop_);
        // The first rows are read in the same request, and a failure reading them is reported as a
        // failed run with an empty block.
        result.firstRows = cursor_->Fetch(kBlockRows);
      } catch (const std::exception& error) {
        result.failed = true;
        result.error = error.what();
        result.firstRows = TRowBlock(0);
      }
      result.atEnd = cursor_->AtEnd();
      // Park is called after the first rows are read, so no read transaction stays open while the
      // grid shows them.
      cursor_->Park();
    }
    // Because stop_ is cleared only after this closure returns, this still shows whether Stop hit
    // the run.
    result.stopped = stop_;
    result.milliseconds = MillisecondsSince(start);
    done(std::move(result));
  });
}

void TSqlExecution::Fetch(size_t rows, std::function<void(TSqlFetchResult)> block) {
  Post([this, rows, block = std::move(block)] {
    // Without a result, one empty block is reported, and its default atEnd and last are both true.
    if (!cursor_) return block({});
    const TStopScope scope(connection_.Handle(), stop_);
    size_t fetched = 0;
    for (;;) {
      TSqlFetchResult result;
      try {
        // For rows = 600, the blocks hold 256, 256 and 88 rows, each reported as it is read. The
        // result ends sooner on the result's end, a stop or an error.
        result.rows = cursor_->Fetch(std::min(kBlockRows, rows - fetched));
      } catch (const std::exception& error) {
        result.error = error.what();
      }
      fetched += result.rows.Rows();
      result.atEnd = cursor_->AtEnd();
      result.last = result.atEnd || fetched >= rows || stop_ || !result.error.empty();
      const bool last = result.last;
      // Only the request's last block parks the cursor, so the blocks in between read on without
      // running the statement again.
      if (last) cursor_->Park();
      block(std::move(result));
      if (last) break;
    }
  });
}

void TSqlExecution::Count(std::function<void(std::optional<int64_t>)> done) {
  Post([this, done = std::move(done)] {
    // The count runs the result's SQL text through CountRecords, with stop_ passed along so Stop
    // can end it.
    done(cursor_ ? CountRecords(connection_, cursor_->Sql(), stop_) : std::nullopt);
  });
}

void TSqlExecution::ApplyEdits(std::vector<TFieldEdit> edits, std::function<void(std::string)> done) {
  Post([this, edits = std::move(edits), done = std::move(done)] {
    try {
      // This error and any from the write reach done as a message instead of escaping the request.
      if (!cursor_) throw Error("There is no result to change.");
      const TStopScope scope(connection_.Handle(), stop_);
      cursor_->ApplyEdits(connection_, edits);
      done({});
    } catch (const std::exception& error) {
      done(error.what());
    }
  });
}

}  // namespace pentra
