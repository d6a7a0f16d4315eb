/*
 * Wires this program's long-lived objects into the application hooks. InstallProgramHooks stores
 * the functions that create and free the session object factory, the destination database factory
 * and the session manager, and the functions that report the database version and run the command
 * line. All of them share the one static TProgramObjects. The session manager is built on the
 * batch file creator, which reads the destination logon, so database factories created before the
 * manager give it that logon.
 */
#include "session/ProgramObjects.h"

#include <unistd.h>

#include <iostream>

#include "app/AppHooks.h"
#include "app/RegistryStore.h"
#include "session/DBConvertCmdLineProcessor.h"
#include "session/ProgramConfig.h"
#include "session/TableDestOptions.h"
#include "session/TerminalLogAppender.h"

namespace pentra {

namespace {

void CreateSessionObjectFactory() {
  // The program's settings are read when its long-lived objects are made.
  LoadProgramConfig();
  ProgramObjects().sessionObjectFactory = std::make_unique<TQuandorSessionObjectFactory>(CreateRegistryStore());
}

// This program reads no source database: only the destination kind gets its objects.
void CreateDBFactories(const std::string& sourceKind, const std::string& destKind, bool sameSourceAndDest) {
  if (destKind.empty()) return;
  ProgramObjects().destDBFactory = std::make_unique<TDBObjectFactory>(destKind);
  // The table destination gets the same factory; FreeDBFactories clears it before the factory is
  // destroyed, so it does not keep pointing at a freed one.
  TTableDestOptions::SetDBFactory(ProgramObjects().destDBFactory.get());
}

void FreeDBFactories() {
  TTableDestOptions::SetDBFactory(nullptr);
  ProgramObjects().destDBFactory.reset();
}

void CreateSessionManager() {
  TProgramObjects& objects = ProgramObjects();
  TDBLogonOption* destLogon = objects.destDBFactory ? &objects.destDBFactory->GetLogon().Options() : nullptr;
  objects.batchFileCreator = std::make_unique<TLogonBatchFileCreator>(nullptr, destLogon);
  objects.sessionManager = std::make_unique<TSessionManager>(*objects.batchFileCreator);
}

void FreeSessionManager() {
  // The manager is freed first because it holds a reference to the batch file creator.
  ProgramObjects().sessionManager.reset();
  ProgramObjects().batchFileCreator.reset();
}

std::string DBVersionInfo() {
  TDBObjectFactory* factory = ProgramObjects().destDBFactory.get();
  // The result is empty when there is no destination factory or its connection is down.
  if (!factory || !factory->GetConnection().Connected()) return "";
  return "\r\nDest DB Version: " + factory->GetConnection().ServerVersion();
}

int RunCommandLine(const std::vector<std::string>& parameters) {
  TProgramObjects& objects = ProgramObjects();
  TDBConvertCmdLineProcessor processor(parameters, *objects.sessionObjectFactory, objects.destDBFactory.get());
  processor.SetNotCreateEmptyExportFile(ProgramConfig().NotCreateEmptyExportFile);
  // Without a terminal on standard error, the run writes only to its log and shows no progress.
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
  // The appender is removed before `shown` goes out of scope, so the log keeps no pointer to it
  // after this call.
  TLog::CmdLine().RemoveAppender(&shown);
  return processor.ExitCode();
}

}  // namespace

TProgramObjects& ProgramObjects() {
  static TProgramObjects objects;
  return objects;
}

void InstallProgramHooks() {
  TAppHooks& hooks = AppHooks();
  hooks.createSessionObjectFactory = CreateSessionObjectFactory;
  hooks.freeSessionObjectFactory = [] { ProgramObjects().sessionObjectFactory.reset(); };
  hooks.createDBFactories = CreateDBFactories;
  hooks.freeDBFactories = FreeDBFactories;
  hooks.createSessionManager = CreateSessionManager;
  hooks.freeSessionManager = FreeSessionManager;
  hooks.dbVersionInfo = DBVersionInfo;
  hooks.runCommandLine = RunCommandLine;
}

}  // namespace pentra
