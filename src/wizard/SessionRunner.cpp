/*
 * Runs a copy of the session on a worker. Start resets the state on the window's thread, and
 * Prepare logs on and copies the session there; Execute runs the copy on the worker, and Finish
 * stores the result and wakes the window. Stop and Execute share lock_ around executor_, and
 * Collect joins the ended worker and clears running_.
 */
#include "wizard/SessionRunner.h"

#include <exception>

#include "app/Log.h"
#include "db/DBObjectFactory.h"
#include "run/ConvertSessionExecutor.h"
#include "run/ProgressBatchOutputer.h"
#include "run/ProgressConvertOutputer.h"
#include "session/ConvertSession.h"

namespace pentra {

TSessionRunner::TRun::~TRun() = default;

// display_ is declared before post_, so it is built first; its callback reads post_ only when it
// is called, not while it is constructed.
TSessionRunner::TSessionRunner(std::function<void()> post)
    : display_([this] { post_(); }), post_(std::move(post)) {}

TSessionRunner::~TSessionRunner() { Stop(); }

void TSessionRunner::Output(const std::string& text) { outputer_->Output(text); }

void TSessionRunner::Start(TConvertSession& session, const TSessionContext& context, const std::string& dbKind,
                           const std::string& databaseFile) {
  // Any previous worker is waited out before the outputers are replaced, because Execute hands
  // them to the executor as raw pointers.
  worker_.Wait();
  done_ = false;
  result_ = false;
  outputer_ = std::make_unique<TProgressConvertOutputer>(display_.RowView(), display_.Pane());
  outputer_->SetLogFile(session.MiscOptions().LogFile);
  batchOutputer_.reset();
  if (session.TypeOptions().IsNToOne()) {
    batchOutputer_ = std::make_unique<TProgressBatchOutputer>(
        display_.FileView(), TConvertSessionExecutor::KindWord(session.TypeOptions().SourceType));
  }
  outputer_->Clear();
  Output("Converting...");
  running_ = true;
  // The copy is taken here, on the thread that owns the session: the window may edit the
  // session while the run goes on.
  std::shared_ptr<TRun> run;
  std::exception_ptr failure;
  // A failing Prepare is not thrown here: the exception is kept and rethrown on the worker, so
  // Finish reports it like any error of the run.
  try {
    run = Prepare(session, context, dbKind, databaseFile);
  } catch (...) {
    failure = std::current_exception();
  }
  worker_.Start(
      [this, run, failure](const TWorker::TJob& job) {
        if (failure) std::rethrow_exception(failure);
        // A null run, from a failed logon, yields false without executing anything.
        return run && Execute(*run, job);
      },
      [this](TWorkResult<bool> result) { Finish(std::move(result)); });
}

std::shared_ptr<TSessionRunner::TRun> TSessionRunner::Prepare(TConvertSession& session, TSessionContext context,
                                                              const std::string& dbKind,
                                                              const std::string& databaseFile) {
  auto run = std::make_shared<TRun>();
  run->connection = std::make_unique<TDBObjectFactory>(dbKind);
  // used by the worker alone once the run starts; the stop request is a flag, not a call into SQLite
  run->connection->GetLogon().Connection().SetOneThreadAtATime(true);
  if (!run->connection->GetLogon().LogonFromCommandLine({{"sqlite_database", databaseFile}})) {
    Output("Can not log on to the database " + databaseFile);
    return nullptr;
  }
  context.destDBFactory = run->connection.get();
  context.windowed = true;
  run->session = session.CopyFor(context);
  return run;
}

bool TSessionRunner::Execute(TRun& run, const TWorker::TJob& job) {
  TConvertSessionExecutor executor;
  executor.SetSession(*run.session);
  executor.SetOutputer(outputer_.get());
  executor.SetBatchOutputer(batchOutputer_.get());
  executor.SetProgressHook([this] { display_.PostIfDue(); });
  bool stopped;
  {
    const std::lock_guard<std::mutex> hold(lock_);
    // Stopping is read and executor_ is published under the lock that Stop takes. A stop pressed
    // before this point skips the run, and one pressed after it reaches executor.Stop.
    stopped = job.Stopping();
    if (!stopped) executor_ = &executor;
  }
  const bool result = !stopped && executor.Execute();
  {
    const std::lock_guard<std::mutex> hold(lock_);
    executor_ = nullptr;
  }
  // Stopping is asked again after the run, so a stop that arrived during Execute also ends the
  // output with kStoppedEnd.
  if (job.Stopping()) Output(kStoppedEnd);
  return result;
}

// On the worker's thread, as its last step.
void TSessionRunner::Finish(TWorkResult<bool> result) {
  if (result.Failed()) {
    Output(result.ErrorText());
    TLog::Global().Error("In TConvertSessionExecuteController.Execute, " + result.ErrorText());
  }
  // The && keeps Value from being read when the result failed, so result_ is then false.
  result_ = !result.Failed() && result.Value();
  done_ = true;
  post_();
}

void TSessionRunner::Stop() {
  const std::lock_guard<std::mutex> hold(lock_);
  if (!running_ || worker_.Stopping()) return;
  worker_.Stop();
  if (executor_) executor_->Stop();
}

bool TSessionRunner::Collect() {
  if (!running_ || !done_) return false;
  worker_.Wait();
  running_ = false;
  return true;
}

}  // namespace pentra
