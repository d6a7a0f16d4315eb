#pragma once
// The run of a wizard's session on a worker thread. The run gets its own copy of the
// session on its own connection to the window's database file, so the window goes on
// showing the session and keeps repainting; the outputers tell a TRunDisplay, which the
// window takes from on its own thread. Stop lands between two rows.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "session/SessionContext.h"
#include "wizard/RunDisplay.h"

namespace pentra {

class TConvertSession;
class TConvertSessionExecutor;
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

  TRunDisplay& Display() { return display_; }

  // The output is cleared and shows "Converting..." (also in the session's log file);
  // then the worker logs on to the database file of the kind dbKind, copies the session
  // for that connection and runs it. An N To 1 session also shows its progress over files.
  void Start(TConvertSession& session, const TSessionContext& context, const std::string& dbKind,
             const std::string& databaseFile);
  // Asks the run to stop between two rows; the items after the current one are not tried,
  // and the output ends with kStoppedEnd.
  void Stop();
  bool StopRequested() const { return stopRequested_; }
  // True from Start until the worker has ended.
  bool Running() const { return running_; }
  // The worker has ended: waits for its thread; true once per run.
  bool Collect();
  // False when an error outside the items ended the run, or the logon failed.
  bool Result() const { return result_; }

private:
  void Work(TConvertSession& session, TSessionContext context, std::string dbKind, std::string databaseFile);
  void Output(const std::string& text);

  TRunDisplay display_;
  std::function<void()> post_;
  std::unique_ptr<TProgressConvertOutputer> outputer_;
  std::unique_ptr<TProgressBatchOutputer> batchOutputer_;
  std::mutex lock_;
  TConvertSessionExecutor* executor_ = nullptr;  // the worker's, while it runs
  std::atomic<bool> stopRequested_{false};
  std::atomic<bool> running_{false};
  std::atomic<bool> done_{false};
  bool result_ = false;
  std::thread worker_;
};

}  // namespace pentra
