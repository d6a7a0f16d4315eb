#pragma once
// The run of a wizard's session on a worker. The window's thread logs on to the window's
// database file on a connection of the run's own and copies the session for it; the worker
// runs the copy, so the window goes on showing the session and keeps repainting. The
// outputers tell a TRunDisplay, which the window takes from on its own thread. Stop lands
// between two rows.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "app/Worker.h"
#include "session/SessionContext.h"
#include "wizard/RunDisplay.h"

namespace pentra {

class TConvertSession;
class TConvertSessionExecutor;
class TDBObjectFactory;
class TProgressBatchOutputer;
class TProgressConvertOutputer;

class TSessionRunner {
public:
  // The last line of a run that was stopped, in the output and the log file.
  static constexpr const char* kStoppedEnd =
      "The run ended Partly: it was stopped, and the rows written before the stop stay in the table.";

  // post wakes the window's thread; it is called from any thread.
  explicit TSessionRunner(std::function<void()> post);
  // Stops a run that is still going and waits for it.
  ~TSessionRunner();
  TSessionRunner(const TSessionRunner&) = delete;
  TSessionRunner& operator=(const TSessionRunner&) = delete;

  TRunDisplay& Display() { return display_; }

  // The output is cleared and shows "Converting..." (also in the session's log file);
  // then a connection of the kind dbKind logs on to databaseFile and the session is copied
  // for it, here, and the worker runs the copy. An N To 1 session also shows its progress
  // over files.
  void Start(TConvertSession& session, const TSessionContext& context, const std::string& dbKind,
             const std::string& databaseFile);
  // Asks the run to stop between two rows; the items after the current one are not tried,
  // and the output ends with kStoppedEnd.
  void Stop();
  bool StopRequested() const { return worker_.Stopping(); }
  // True from Start until the worker has ended.
  bool Running() const { return running_; }
  // The worker has ended: waits for its thread; true once per run.
  bool Collect();
  // False when an error outside the items ended the run, or the logon failed.
  bool Result() const { return result_; }

private:
  // What the worker runs: the copy of the session and the connection it writes through.
  struct TRun {
    std::unique_ptr<TDBObjectFactory> connection;
    std::unique_ptr<TConvertSession> session;  // after the connection: it goes first
    ~TRun();
  };

  // The run's connection and copy, or none when the logon failed (and the output says so).
  std::shared_ptr<TRun> Prepare(TConvertSession& session, TSessionContext context, const std::string& dbKind,
                                const std::string& databaseFile);
  bool Execute(TRun& run, const TWorker::TJob& job);
  void Finish(TWorkResult<bool> result);
  void Output(const std::string& text);

  TRunDisplay display_;
  std::function<void()> post_;
  std::unique_ptr<TProgressConvertOutputer> outputer_;
  std::unique_ptr<TProgressBatchOutputer> batchOutputer_;
  std::mutex lock_;
  TConvertSessionExecutor* executor_ = nullptr;  // the worker's, while it runs
  std::atomic<bool> running_{false};
  std::atomic<bool> done_{false};
  bool result_ = false;
  TWorker worker_;  // last: its thread ends first
};

}  // namespace pentra
