#include "wizard/SessionRunner.h"

#include <exception>

#include "app/Log.h"
#include "db/DBObjectFactory.h"
#include "run/ConvertSessionExecutor.h"
#include "run/ProgressBatchOutputer.h"
#include "run/ProgressConvertOutputer.h"
#include "session/ConvertSession.h"

namespace pentra {

TSessionRunner::TSessionRunner(std::function<void()> post)
    : display_([this] { post_(); }), post_(std::move(post)) {}

TSessionRunner::~TSessionRunner() {
  Stop();
  if (worker_.joinable()) worker_.join();
}

void TSessionRunner::Output(const std::string& text) { outputer_->Output(text); }

void TSessionRunner::Start(TConvertSession& session, const TSessionContext& context, const std::string& dbKind,
                           const std::string& databaseFile) {
  if (worker_.joinable()) worker_.join();
  stopRequested_ = false;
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
  worker_ = std::thread(&TSessionRunner::Work, this, std::ref(session), context, dbKind, databaseFile);
}

void TSessionRunner::Work(TConvertSession& session, TSessionContext context, std::string dbKind, std::string databaseFile) {
  bool result = false;
  try {
    TDBObjectFactory connection(dbKind);
    // made here and used by this worker alone; the stop request is a flag, not a call into SQLite
    connection.GetLogon().Connection().SetOneThreadAtATime(true);
    if (connection.GetLogon().LogonFromCommandLine({{"sqlite_database", databaseFile}})) {
      context.destDBFactory = &connection;
      context.windowed = true;
      const std::unique_ptr<TConvertSession> copy = session.CopyFor(context);
      TConvertSessionExecutor executor;
      executor.SetSession(*copy);
      executor.SetOutputer(outputer_.get());
      executor.SetBatchOutputer(batchOutputer_.get());
      executor.SetProgressHook([this] { display_.PostIfDue(); });
      bool stopped;
      {
        const std::lock_guard<std::mutex> hold(lock_);
        stopped = stopRequested_;
        if (!stopped) executor_ = &executor;
      }
      if (!stopped) result = executor.Execute();
      {
        const std::lock_guard<std::mutex> hold(lock_);
        executor_ = nullptr;
      }
      if (stopRequested_) Output(kStoppedEnd);
    } else {
      Output("Can not log on to the database " + databaseFile);
    }
  } catch (const std::exception& error) {
    Output(error.what());
    TLog::Global().Error(std::string("In TConvertSessionExecuteController.Execute, ") + error.what());
  }
  result_ = result;
  done_ = true;
  post_();
}

void TSessionRunner::Stop() {
  const std::lock_guard<std::mutex> hold(lock_);
  if (!running_ || stopRequested_) return;
  stopRequested_ = true;
  if (executor_) executor_->Stop();
}

bool TSessionRunner::Collect() {
  if (!running_ || !done_) return false;
  if (worker_.joinable()) worker_.join();
  running_ = false;
  return true;
}

}  // namespace pentra
