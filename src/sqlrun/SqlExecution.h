#pragma once
// The statements of one SQL window, run on a worker of their own over the window's
// connection (one job: the loop over the requests): the run of a text, then the rows of its result as the grid asks for them and
// the count of its records. Between requests the result holds no read transaction, so a
// result left open in a window never keeps a writer from committing. Requests run one
// after the other in the order given; each
// reports through its callback, called on the worker thread. Stop ends the request that is
// running (a statement stops within a few hundred of SQLite's steps); destroying the object
// stops the running request, drops the waiting ones and closes the result.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/Worker.h"
#include "db/UniSqlExecutor.h"
#include "sqlrun/ResultCursor.h"
#include "sqlrun/ResultRows.h"

namespace pentra {

class TSqliteConnection;

// What a run gives: either a result with its first rows, or the total of changed rows; an
// error of the failing statement in both cases.
struct TSqlRunResult {
  bool failed = false;
  std::string error;
  int64_t affected = 0;
  TScriptTransaction transaction = TScriptTransaction::None;
  int64_t milliseconds = 0;  // from the start to the first rows (or the end)
  bool hasResult = false;
  bool query = false;    // the text is one query (its rows are fetched, none affected)
  bool stopped = false;  // Stop ended the run
  bool countRecords = false;
  std::vector<std::string> columns;
  std::vector<bool> editable;  // per column: its values can be changed and posted
  TRowBlock firstRows{0};
  bool atEnd = true;
};

// A block of further rows; atEnd after the last row of the result, last on the request's
// last block (also when it stopped early). A failing fetch ends the result.
struct TSqlFetchResult {
  TRowBlock rows{0};
  bool atEnd = true;
  bool last = true;
  std::string error;
};

class TSqlExecution {
public:
  static constexpr size_t kBlockRows = 256;

  explicit TSqlExecution(TSqliteConnection& connection);
  ~TSqlExecution();
  TSqlExecution(const TSqlExecution&) = delete;
  TSqlExecution& operator=(const TSqlExecution&) = delete;

  // Runs the text (closing the previous result first). progress gets the running total of
  // changed rows at each further thousand.
  void Run(std::string text, bool countAllowed, std::function<void(int64_t)> progress,
           std::function<void(TSqlRunResult)> done);
  // Up to `rows` further rows of the result, in blocks of kBlockRows, each reported.
  void Fetch(size_t rows, std::function<void(TSqlFetchResult)> block);
  // The number of records of the result, or nothing when they cannot be counted.
  void Count(std::function<void(std::optional<int64_t>)> done);
  // Writes changed values of the result to its table in one transaction; done gets the
  // engine's message when that failed (and nothing was written), else an empty text.
  void ApplyEdits(std::vector<TFieldEdit> edits, std::function<void(std::string)> done);

  // Ends the running request, or the next one when none has started yet; the requests
  // after it run as usual.
  void Stop();
  bool Busy() const;
  // Drops the waiting requests, stops the running one and waits until it has ended (the
  // window closes; its connection may close next).
  void Cancel();

private:
  void Post(std::function<void()> task);
  void Loop();

  TSqliteConnection& connection_;
  std::unique_ptr<TResultCursor> cursor_;  // touched by the worker only
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> tasks_;
  bool running_ = false;
  bool quit_ = false;
  TWorker worker_;  // last: it starts once the rest is in place
};

}  // namespace pentra
