#include "app/ConvertApp.h"

#include <iostream>

#include "app/AppHooks.h"
#include "app/ExceptionStat.h"

namespace pentra {

namespace {

void CallHook(const std::function<void()>& hook) {
  if (hook) hook();
}

}  // namespace

TConvertApp::TConvertApp() {
  // TApp's constructor made this the global instance unless there already was one.
  if (&TApp::GetInstance() != this) throw TAbort();
}

void TConvertApp::Initialize() {
  hasLongLivedObjects_ = true;
  try {
    CreateSessionObjectFactory();
    CreateDBFactories();
    CallHook(AppHooks().createSessionManager);
  } catch (const std::exception& error) {
    TExceptionStat::ShowReport(error.what());
    throw TAbort();
  }
}

TConvertApp::~TConvertApp() {
  if (!hasLongLivedObjects_) return;
  CallHook(AppHooks().freeSessionObjectFactory);
  CallHook(AppHooks().freeSessionManager);
}

int TConvertApp::Run() {
  const int exitCode = TDataApp::Run();
  OwnedInstance().reset();  // the last statement: this object is gone afterwards
  return exitCode;
}

std::string NormalizeDBKind(std::string_view code) {
  static constexpr std::pair<std::string_view, std::string_view> kKinds[] = {
      {"My", "Mysql"}, {"Ora", "Oracle"}, {"PG", "Postgres"}, {"Sql", "MsSql"}, {"Mdb", "Access"},
  };
  for (const auto& [shortCode, kind] : kKinds)
    if (code == shortCode) return std::string(kind);
  return std::string(code);
}

int TDBConvertApp::RunCommandLine() {
  if (const auto& runCommandLine = AppHooks().runCommandLine) {
    const auto& arguments = CommandLine();
    return runCommandLine(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
  }
  std::cerr << "This program has no command-line processor yet; nothing was run.\n";
  return 2;
}

std::string TDBConvertApp::GetSystemInfo() const {
  std::string info = TConvertApp::GetSystemInfo();
  if (const auto& dbVersionInfo = AppHooks().dbVersionInfo) info += dbVersionInfo();
  return info;
}

void TDBConvertApp::CreateDBFactories() {
  InitSourceDBType();
  InitDestDBType();
  if (const auto& create = AppHooks().createDBFactories) create(sourceDBType_, destDBType_, IsSameSourceAndDest());
}

TDBConvertApp::~TDBConvertApp() {
  if (HasLongLivedObjects()) CallHook(AppHooks().freeDBFactories);
}

}  // namespace pentra
