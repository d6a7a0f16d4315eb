/*
 * Runs one conversion session through a fresh executor with a log-file outputer, wiring an
 * optional terminal for echo and progress, and folds the outcome into a succeeded or failed
 * result.
 */
#include "run/ConvertSessionCmdHandler.h"

#include "session/ConvertSession.h"
#include "run/ConvertSessionExecutor.h"
#include "run/LogConvertOutputer.h"
#include "session/SessionObjectFactory.h"
#include "run/TerminalProgress.h"

namespace pentra {

TSessionRunResult TConvertSessionCmdHandler::Run(const std::string& sessionFile, const std::string& logFile) {
  return Run(*factory_.LoadSessionFromFile(sessionFile), logFile);
}

TSessionRunResult TConvertSessionCmdHandler::Run(TConvertSession& session, const std::string& logFile) {
  TLogConvertOutputer outputer(logFile);
  TConvertSessionExecutor executor;
  executor.SetNotCreateEmptyExportFile(notCreateEmptyExportFile_);
  // A given echo wins over the terminal's line output; the terminal still gets the progress
  // updates.
  if (echo_) {
    outputer.SetEcho(echo_);
  } else if (terminal_) {
    outputer.SetEcho([terminal = terminal_](std::string_view line) { terminal->Line(line); });
  }
  if (terminal_) executor.SetProgressHook([terminal = terminal_, &executor] { terminal->Update(executor.Status()); });
  executor.SetSession(session);
  executor.SetOutputer(&outputer);
  const bool completed = executor.Execute();
  if (terminal_) terminal_->Finish();
  // An item that ended "Partly" is in FailedItems, so it too makes the run Failed.
  return completed && executor.FailedItems().empty() ? TSessionRunResult::Succeeded : TSessionRunResult::Failed;
}

}  // namespace pentra
