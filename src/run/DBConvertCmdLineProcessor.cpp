/*
 * Picks one kind of command-line run from the parameters: a quick import from source=, a workspace
 * of session files, a watched or single session file, or an SQL script, logging on to the
 * destination database first for all but the quick import. Each run adds its outcome to tally_,
 * and Process returns false only when the logon fails, so failed sessions still give true. The
 * input-file list for the base class's log-file check is built from the raw parameters, because
 * ReadParams asks for it before Process sets the path fields.
 */
#include "run/DBConvertCmdLineProcessor.h"

#include <exception>
#include <filesystem>

#include "app/FileUtils.h"
#include "app/IniFile.h"
#include "app/TextUtils.h"
#include "db/DBObjectFactory.h"
#include "run/ConvertSessionCmdHandler.h"
#include "run/QuickImportCmdHandler.h"
#include "run/SessionWatch.h"
#include "run/StopSignals.h"
#include "session/SessionObjectFactory.h"

namespace pentra {

namespace {

namespace fs = std::filesystem;

bool FileExists(const std::string& path) {
  std::error_code ignored;
  // An empty path, a folder or a path that cannot be checked all count as missing.
  return !path.empty() && fs::is_regular_file(path, ignored);
}

// The lines of a text file as a list editor would load them: LF or CR LF ends a line, a
// last line break adds no empty line, every other line (empty ones too) counts.
std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines = Split(text, '\n');
  // An empty last piece is dropped; empty pieces before it stay as empty lines.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  for (std::string& line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  return lines;
}

}  // namespace

TDBConvertCmdLineProcessor::TDBConvertCmdLineProcessor(std::vector<std::string> arguments,
                                                       const TSessionObjectFactory& sessionFactory,
                                                       TDBObjectFactory* destFactory)
    : TCmdLineProcessor(std::move(arguments)), sessionFactory_(sessionFactory), destFactory_(destFactory) {}

bool TDBConvertCmdLineProcessor::Process() {
  // source= wins over every other run kind and needs no Logon here.
  if (!Param("source").empty()) {
    RunQuickImport();
    return true;
  }
  sessionPath_ = Param("session");
  if (!Logon()) return false;
  workspacePath_ = Param("workspace");
  // Only one run kind is taken, in this order: workspace, watched session, session, then an SQL
  // script.
  if (!workspacePath_.empty()) {
    RunWorkspace();
  } else if (!sessionPath_.empty() && ParamIsYes("watch")) {
    WatchSession(sessionPath_);
  } else if (!sessionPath_.empty()) {
    RunSession(sessionPath_);
  } else if (ChooseSqlScript()) {
    RunSqlScript();
  }
  return true;
}

bool TDBConvertCmdLineProcessor::Logon() {
  try {
    // This program reads no source database: only the destination logs on.
    return !destFactory_ || LogonDestination();
  } catch (const std::exception& error) {
    Logger().Error(error.what());
    return false;
  }
}

bool TDBConvertCmdLineProcessor::LogonDestination() {
  bool fromCommandLine = false;
  for (const TNameValue& param : Params()) {
    // Any parameter whose name contains "database" or "server", e.g. sqlite_database=FILE, makes
    // the logon come from the command line, before the session file is looked at.
    fromCommandLine = fromCommandLine || ContainsText(param.name, "database") || ContainsText(param.name, "server");
  }
  TDBLogon& logon = destFactory_->GetLogon();
  // the run's thread is the only one that writes through this connection
  logon.Connection().SetOneThreadAtATime(true);
  if (fromCommandLine) return logon.LogonFromCommandLine(Params());
  // For a workspace run without session=, sessionPath_ is empty, so no section is found and the
  // error below is logged.
  if (const std::string section = SessionFileSection("TargetDB"); !section.empty()) {
    return logon.LogonFromIni(sessionPath_, section);
  }
  Logger().Error("Can not log on to the target database: give it as sqlite_database=FILE, or use a session saved by the wizard (its [TargetDB] section names the database).");
  return false;
}

std::string TDBConvertCmdLineProcessor::SessionFileSection(const std::string& name) const {
  if (!FileExists(sessionPath_)) return "";
  for (const std::string& section : TIniFile(sessionPath_).ReadSections()) {
    // Returns the section as the file spells it, since the name is matched ignoring case.
    if (SameText(section, name)) return section;
  }
  return "";
}

std::vector<TRunInput> TDBConvertCmdLineProcessor::InputFiles() const {
  std::vector<TRunInput> inputs;
  const auto addSession = [&inputs](const std::string& sessionFile) {
    for (TRunInput& input : SessionInputFiles(sessionFile)) inputs.push_back(std::move(input));
  };
  if (const std::string workspace = Param("workspace"); !workspace.empty()) {
    inputs.push_back({"Workspace File", workspace});
    // Each line of an existing workspace is read as a session file and its inputs are added too.
    if (FileExists(workspace))
      for (const std::string& line : TextLines(LoadText(workspace))) addSession(line);
  }
  if (const std::string session = Param("session"); !session.empty()) addSession(session);
  if (const std::string source = Param("source"); !source.empty()) inputs.push_back({"Source File", source});
  for (const TNameValue& param : Params()) {
    // Every parameter whose name contains "database" is treated as a file the log must not
    // overwrite.
    if (ContainsText(param.name, "database")) inputs.push_back({"Database File", param.value});
  }
  for (const char* script : {"sql", "dest_sql", "source_sql"}) {
    if (const std::string path = Param(script); !path.empty()) inputs.push_back({"SQL File", path});
  }
  return inputs;
}

void TDBConvertCmdLineProcessor::RunQuickImport() {
  const auto* factory = dynamic_cast<const TConvertSessionObjectFactory*>(&sessionFactory_);
  // Quick import needs both the conversion session factory and a destination; without either it
  // counts as not run.
  if (!factory || !destFactory_) {
    Logger().Error("This program has no destination database for source=.");
    tally_.NotRun();
    return;
  }
  TQuickImportCmdHandler handler(*factory, *destFactory_, Logger());
  handler.SetTerminal(terminal_);
  handler.Run(Params(), LogFilePath(), tally_);
}

void TDBConvertCmdLineProcessor::RunWorkspace() {
  if (!FileExists(workspacePath_)) {
    Logger().Error("workspace file: " + workspacePath_ + " not exists.");
    tally_.NotRun();
    return;
  }
  Logger().Info(workspacePath_);
  // A blank line is run as a session too and fails CheckSessionFile, so it adds a not-run to the
  // tally.
  for (const std::string& line : TextLines(LoadText(workspacePath_))) RunSession(line);
}

bool TDBConvertCmdLineProcessor::CheckSessionFile(const std::string& sessionFile) {
  if (!FileExists(sessionFile)) {
    Logger().Error("session file: " + sessionFile + " not exists.");
    tally_.NotRun();
    return false;
  }
  // The path is logged before the session-file check, so an invalid file still appears at info
  // level.
  Logger().Info(sessionFile);
  if (!sessionFactory_.IsSessionFile(sessionFile)) {
    Logger().Error("invalid session file: " + sessionFile);
    tally_.NotRun();
    return false;
  }
  return true;
}

void TDBConvertCmdLineProcessor::RunSession(const std::string& sessionFile) {
  if (!CheckSessionFile(sessionFile)) return;
  // A new handler per call takes the current terminal and empty-export setting.
  TConvertSessionCmdHandler handler(sessionFactory_);
  handler.SetTerminal(terminal_);
  handler.SetNotCreateEmptyExportFile(notCreateEmptyExportFile_);
  try {
    const TSessionRunResult result = handler.Run(sessionFile, LogFilePath());
    result == TSessionRunResult::Succeeded ? tally_.Succeeded() : tally_.Failed();
  } catch (const std::exception& error) {
    // The session could not be loaded; the next session of a workspace still runs.
    Logger().Error(error.what());
    tally_.NotRun();
  }
}

void TDBConvertCmdLineProcessor::WatchSession(const std::string& sessionFile) {
  if (!CheckSessionFile(sessionFile)) return;
  try {
    TSessionWatch watch(sessionFactory_, sessionFile, LogFilePath());
    watch.SetTerminal(terminal_);
    watch.SetSettle(TSessionWatch::SettleFromText(Param("watch_settle")));
    const TStopSignals stop;
    watch.Run(stop) ? tally_.Succeeded() : tally_.Failed();
  } catch (const std::exception& error) {
    Logger().Error(error.what());
    tally_.NotRun();
  }
}

bool TDBConvertCmdLineProcessor::ChooseSqlScript() {
  static constexpr std::pair<const char*, const char*> kScripts[] = {
      {"source_sql", "source"}, {"dest_sql", "dest"}, {"sql", "check"}};
  for (const auto& [name, target] : kScripts) {
    // The first given of source_sql, dest_sql and sql wins: with dest_sql and sql both given,
    // dest_sql runs on "dest". When none is given, the fields are left holding the last, empty
    // entry.
    sqlPath_ = Param(name);
    sqlTarget_ = target;
    if (!sqlPath_.empty()) return true;
  }
  return false;
}

void TDBConvertCmdLineProcessor::RunSqlScript() {
  // "check" runs on the source, or on the destination when there is no source; this
  // program has no source database.
  TDBObjectFactory* factory = sqlTarget_ == "source" ? nullptr : destFactory_;
  if (!factory) {
    Logger().Error("can not execute sql file, check your parameter sql/source_sql/dest_sql.");
    tally_.NotRun();
    return;
  }
  Logger().Info("start execute sql.");
  if (!FileExists(sqlPath_)) {
    Logger().Error("exception: Cannot open file \"" + sqlPath_ + "\".");
    tally_.NotRun();
  } else {
    try {
      Logger().Info(TUniSqlExecutor::FileHead(sqlPath_));
      factory->GetSqlExecutor().ExecuteFile(sqlPath_);
      tally_.Succeeded();
    } catch (const std::exception& error) {
      Logger().Error(std::string("exception: ") + error.what());
      tally_.Failed();
    }
  }
  // "end execute sql." is logged after a missing file too, but not when no factory was found.
  Logger().Info("end execute sql.");
}

}  // namespace pentra
