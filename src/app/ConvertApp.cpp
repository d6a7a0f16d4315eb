/*
 * Builds the import-program levels. The constructor refuses a second instance, and Initialize runs
 * the three factory steps in a fixed order, turning any failure into a shown report and TAbort.
 * Run destroys the owned instance once the data run ends. TDBConvertApp settles both sides' kinds
 * before it makes their factories.
 */
#include "app/ConvertApp.h"

#include "app/ExceptionStat.h"

namespace pentra {

TConvertApp::TConvertApp() {
  // TApp's constructor made this the global instance unless there already was one.
  if (&TApp::GetInstance() != this) throw TAbort();
}

void TConvertApp::Initialize() {
  try {
    CreateSessionObjectFactory();
    CreateDBFactories();
    CreateSessionManager();
  } catch (const std::exception& error) {
    TExceptionStat::ShowReport(error.what());
    throw TAbort();
  }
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

std::string TDBConvertApp::GetSystemInfo() const { return TConvertApp::GetSystemInfo() + DBVersionInfo(); }

void TDBConvertApp::CreateDBFactories() {
  // Both kinds must be set before MakeDBFactories reads them.
  InitSourceDBType();
  InitDestDBType();
  MakeDBFactories(sourceDBType_, destDBType_, IsSameSourceAndDest());
}

}  // namespace pentra
