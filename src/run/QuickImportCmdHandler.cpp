/*
 * Runs a one-command import into a SQLite file. It checks the parameters, opens the source, logs
 * on, has TQuickImport build a session and prints its decisions. A dry run uses an in-memory
 * database when the file is missing, builds inside a transaction and rolls it back after printing
 * sample rows. Otherwise the session may be saved with its logon, and TConvertSessionCmdHandler
 * then runs it. Each outcome ends in one call on the tally.
 */
#include "run/QuickImportCmdHandler.h"

#include <filesystem>
#include <iostream>

#include "app/Error.h"
#include "app/Log.h"
#include "app/TextUtils.h"
#include "db/DBObjectFactory.h"
#include "db/SqliteConnection.h"
#include "db/SqliteLogonRules.h"
#include "quick/QuickImport.h"
#include "quick/QuickSource.h"
#include "run/ConvertSessionCmdHandler.h"
#include "run/DBConvertCmdLineProcessor.h"
#include "run/TerminalProgress.h"
#include "session/ConvertSession.h"
#include "session/DestTableOptions.h"
#include "session/SessionObjectFactory.h"
#include "session/SourceSetOptions.h"

namespace pentra {

namespace {

namespace fs = std::filesystem;

// The comparison ignores case; any other text, including an empty one, means no.
bool IsYes(const std::string& value) {
  for (const char* yes : {"yes", "y", "true", "1", "on"}) {
    if (SameText(value, yes)) return true;
  }
  return false;
}

// The write mode as the table page lists it, ignoring case; raises for another text.
std::string LoadTypeOf(const std::string& text) {
  // Without a load_type, the session appends.
  if (text.empty()) return "Append";
  for (const std::string& type : TDestTableOptions::LoadTypes()) {
    if (SameText(type, text)) return type;
  }
  throw Error("load_type=" + text + " is none of " + Join(TDestTableOptions::LoadTypes(), ", ") + ".");
}

void PrintLine(std::string_view line) { std::cout << line << '\n' << std::flush; }

// The first rows of the source as the table will get them, one line each, values between " | ".
void PrintFirstRows(const TSourceOptions& source) {
  PrintLine("First rows:");
  PrintLine("  " + Join(source.SelectedNames, " | "));
  for (const std::vector<std::string>& row : source.SampleRows()) {
    std::vector<std::string> values;
    // An index outside the row gives an empty cell, so short sample rows still line up under the
    // column names.
    for (const int index : source.SelectedIndexes) values.push_back(index >= 0 && index < static_cast<int>(row.size()) ? row[index] : "");
    PrintLine("  " + Join(values, " | "));
  }
}

}  // namespace

void TQuickImportCmdHandler::Error(const std::string& text) const {
  logger_.Error(text);
  // Without a terminal the log file alone would hear why nothing ran.
  if (!terminal_) std::cerr << "[error]\t" << text << '\n';
}

void TQuickImportCmdHandler::Logon(const TNameValueList& params, bool dryRun) {
  if (params.Value("sqlite_database").empty())
    throw pentra::Error("Give the destination database as sqlite_database=FILE (created when missing).");
  // Absolute, so that a saved session finds it from anywhere.
  const std::string file = fs::absolute(params.Value("sqlite_database")).lexically_normal().string();
  TNameValueList logon = params;
  logon.SetValue("sqlite_database", file);
  std::error_code ignored;
  // An error while checking is treated as a missing file.
  if (!fs::exists(file, ignored)) {
    if (dryRun) {
      // A dry run never creates the file; a missing database is read as an empty in-memory one.
      logon.SetValue("sqlite_database", ":memory:");
    } else {
      CreateSqliteFile(file);
      logger_.Info("Created database " + file);
    }
  }
  database_.GetLogon().Connection().SetOneThreadAtATime(true);
  database_.GetLogon().LogonFromCommandLine(logon);
}

void TQuickImportCmdHandler::Run(const TNameValueList& params, const std::string& logFile, TRunTally& tally) {
  const bool dryRun = IsYes(params.Value("dry_run"));
  const std::string saveSession = params.Value("save_session");
  std::unique_ptr<TConvertSession> session;
  try {
    if (!saveSession.empty() && TQuickSource::IsStandardInput(params.Value("source")))
      throw pentra::Error("save_session= needs a source that is still there for the session: standard input is not.");
    TQuickRequest request;
    request.LoadType = LoadTypeOf(params.Value("load_type"));
    request.UpdateKey = params.Value("update_key");
    request.RecordPath = params.Value("record");
    request.Table = params.Value("table");
    // The source first: a missing one leaves no new database behind.
    const std::string folder = fs::path(params.Value("sqlite_database")).parent_path().string();
    // A bare name such as sqlite_database=out.db has no parent folder, so "." is passed;
    // data/out.db passes "data".
    const TQuickSource source(params.Value("source"), std::cin, folder.empty() ? "." : folder, factory_.Context().webLimits);
    request.Source = source.Path();
    request.Url = source.Url();
    Logon(params, dryRun);
    TSqliteConnection& connection = database_.GetConnection();
    // The dry run's build happens inside a transaction that every path rolls back: the catch below
    // when the build fails, and the rollback after the sample rows when it succeeds.
    if (dryRun) connection.ExecSql("begin");
    TQuickImport quick(factory_);
    try {
      session = quick.Build(request);
    } catch (...) {
      if (dryRun) connection.ExecSql("rollback");
      throw;
    }
    // Each decision line goes both to the log and to standard output.
    for (const std::string& line : TQuickImport::DecisionLines(quick.Decisions(), dryRun)) {
      logger_.Info(line);
      PrintLine(line);
    }
    if (dryRun) {
      PrintFirstRows(session->SourceSet().SourceOptions());
      connection.ExecSql("rollback");
      PrintLine("Dry run: nothing was written.");
      tally.Succeeded();
      return;
    }
    if (!saveSession.empty()) {
      session->SaveToFile(saveSession);
      // The logon goes into the session file's "TargetDB" section, the section a command-line
      // session run logs on from.
      database_.GetLogon().Options().SaveToIni(saveSession, "TargetDB", false);
      PrintLine("Session saved: " + saveSession);
    }
    TConvertSessionCmdHandler handler(factory_);
    handler.SetTerminal(terminal_);
    // Each line the run reports first calls Finish on the terminal, when there is one, and is then
    // printed on standard output.
    handler.SetEcho([terminal = terminal_](std::string_view line) {
      if (terminal) terminal->Finish();
      PrintLine(line);
    });
    // Any result other than Succeeded counts as failed.
    handler.Run(*session, logFile) == TSessionRunResult::Succeeded ? tally.Succeeded() : tally.Failed();
  } catch (const std::exception& error) {
    // Any std::exception raised on the way, from the parameters, the source, the logon, the build
    // or the run, is reported and counts as not run.
    Error(error.what());
    tally.NotRun();
  }
}

}  // namespace pentra
