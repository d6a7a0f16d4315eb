/*
 * Supplies the hooks of the XML-import application. CreateSessionObjectFactory must run first,
 * because MakeDBFactories hands it the destination factory. MakeDBFactories must in turn run
 * before CreateSessionManager, which reads that factory's logon. A command-line run goes to the
 * command-line processor and a windowed one to the runner set from outside.
 * TPentravisor::GetInstance makes the global instance on first request and returns it after that.
 */
#include "program/Pentravisor.h"

#include <unistd.h>

#include <iostream>

#include "app/RegistryStore.h"
#include "run/DBConvertCmdLineProcessor.h"
#include "run/TerminalLogAppender.h"
#include "db/SqliteConnection.h"
#include "settings/ProgramConfig.h"

namespace pentra {

int TQuandor::RunGui() { return guiRunner_ ? guiRunner_() : 2; }

void TQuandor::CreateSessionObjectFactory() {
  // The program's settings are read when its long-lived objects are made.
  LoadProgramConfig();
  // The settings give the busy timeout in seconds while the connection takes milliseconds, so 5
  // seconds becomes 5000.
  TSqliteConnection::SetDefaultBusyTimeoutMs(ProgramConfig().BusyTimeoutSeconds * 1000);
  objects_.sessionObjectFactory = std::make_unique<TQuandorSessionObjectFactory>(CreateRegistryStore());
  objects_.sessionObjectFactory->SetContext({.webLimits = ProgramConfig().WebLimits});
}

void TQuandor::MakeDBFactories(const std::string& sourceKind, const std::string& destKind, bool sameSourceAndDest) {
  // Without a destination kind no factory is made, so CreateSessionManager passes no logon.
  if (destKind.empty()) return;
  objects_.destDBFactory = std::make_unique<TDBObjectFactory>(destKind);
  objects_.sessionObjectFactory->SetDestDBFactory(objects_.destDBFactory.get());
}

void TQuandor::CreateSessionManager() {
  TDBLogonOption* destLogon = objects_.destDBFactory ? &objects_.destDBFactory->GetLogon().Options() : nullptr;
  objects_.batchFileCreator = std::make_unique<TLogonBatchFileCreator>(nullptr, destLogon);
  objects_.sessionManager = std::make_unique<TSessionManager>(*objects_.batchFileCreator);
}

std::string TQuandor::DBVersionInfo() const {
  TDBObjectFactory* factory = objects_.destDBFactory.get();
  if (!factory || !factory->GetConnection().Connected()) return "";
  return "\r\nDest DB Version: " + factory->GetConnection().ServerVersion();
}

int TQuandor::RunCommandLine() {
  const auto& arguments = CommandLine();
  // The first argument is the program name, so the processor gets only the parameters.
  TDBConvertCmdLineProcessor processor(std::vector<std::string>(arguments.begin() + 1, arguments.end()),
                                       *objects_.sessionObjectFactory, objects_.destDBFactory.get());
  processor.SetNotCreateEmptyExportFile(ProgramConfig().NotCreateEmptyExportFile);
  // When stderr is not a terminal, as with redirected output, no terminal appender or progress
  // display is set up.
  if (!isatty(STDERR_FILENO)) {
    processor.Execute();
    return processor.ExitCode();
  }
  // A person watching the run sees what the log file gets, and the progress; the log
  // file gets nothing extra.
  TTerminalProgress terminal(std::cerr);
  TTerminalLogAppender shown(terminal);
  shown.SetInfoLevel();
  TLog::CmdLine().AddAppender(&shown);
  processor.SetTerminal(&terminal);
  processor.Execute();
  TLog::CmdLine().RemoveAppender(&shown);
  return processor.ExitCode();
}

TPentravisor& TPentravisor::GetInstance() {
  if (!HasInstance()) return MakeInstance<TPentravisor>();
  return InstanceAs<TPentravisor>("TPentravisor");
}

}  // namespace pentra
