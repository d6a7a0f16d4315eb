/*
 * The state is built on first use and shared by all calls: an optional report-window callback and
 * an optional error-level memory log attached to the global log. ShowIfErrors reports nothing
 * until AttachErrorLog has run. DetachErrorLog takes the appender out of the global log before
 * freeing it.
 */
#include "app/ExceptionStat.h"

#include "app/UserErrorMessage.h"

namespace pentra {

namespace {

struct State {
  TExceptionStat::TReportWindow reportWindow;
  std::unique_ptr<TMemoryLogAppender> errorLog;
};

State& TheState() {
  static State state;
  return state;
}

void OpenReportWindow(const std::string& message) {
  // With no window set, the report is dropped.
  if (TheState().reportWindow) TheState().reportWindow(message);
}

}  // namespace

void TExceptionStat::SetReportWindow(TReportWindow window) { TheState().reportWindow = std::move(window); }

void TExceptionStat::ShowReport(const std::string& message) { OpenReportWindow(UserErrorMessage(message, message)); }

void TExceptionStat::AttachErrorLog() {
  auto& errorLog = TheState().errorLog;
  // Attaching twice does nothing, so the global log holds at most one such appender.
  if (errorLog) return;
  errorLog = std::make_unique<TMemoryLogAppender>(kErrorLogLength);
  errorLog->SetErrorLevel();
  TLog::Global().AddAppender(errorLog.get());
}

void TExceptionStat::DetachErrorLog() {
  auto& errorLog = TheState().errorLog;
  if (!errorLog) return;
  // The appender leaves Global before it is destroyed, so Global keeps no pointer to freed memory.
  TLog::Global().RemoveAppender(errorLog.get());
  errorLog.reset();
}

TMemoryLogAppender* TExceptionStat::ErrorLog() { return TheState().errorLog.get(); }

void TExceptionStat::ShowIfErrors(const std::string& caption) {
  TMemoryLogAppender* errorLog = ErrorLog();
  if (!errorLog || errorLog->GetText().empty()) return;
  OpenReportWindow(UserErrorMessage(errorLog->GetText(), caption));
  // The log is cleared after showing, so the same errors are not reported twice.
  errorLog->Clear();
}

}  // namespace pentra
