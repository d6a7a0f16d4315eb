#pragma once
// The command-line run of the import program: logs on to the destination database (from
// the command line or from the session file's "TargetDB" section), then runs a workspace
// of session files, one session file, or an SQL script on the destination. Everything it
// says goes to the "cmdline" logger, whose file the "logfile" parameter names.
#include <string>
#include <vector>

#include "run/CmdLineProcessor.h"

namespace pentra {

class TSessionObjectFactory;
class TDBObjectFactory;
class TTerminalProgress;

// What a command-line run achieved, as the process's exit code: 0 when everything it was
// asked to run succeeded, 1 when something failed or ended "Partly", 2 when nothing could
// run at all.
class TRunTally {
public:
  static constexpr int kSucceeded = 0;
  static constexpr int kFailed = 1;
  static constexpr int kNothingRan = 2;

  void Succeeded() { ++ran_; }
  void Failed() {
    ++ran_;
    ++failed_;
  }
  void NotRun() { ++failed_; }
  int ExitCode() const { return ran_ == 0 ? kNothingRan : failed_ > 0 ? kFailed : kSucceeded; }

private:
  int ran_ = 0;
  int failed_ = 0;
};

class TDBConvertCmdLineProcessor : public TCmdLineProcessor {
public:
  // destFactory: the destination database's objects; absent when the program has none.
  TDBConvertCmdLineProcessor(std::vector<std::string> arguments, const TSessionObjectFactory& sessionFactory,
                             TDBObjectFactory* destFactory);

  // Also shows the runs' lines and progress (not owned).
  void SetTerminal(TTerminalProgress* terminal) { terminal_ = terminal; }
  void SetNotCreateEmptyExportFile(bool on) { notCreateEmptyExportFile_ = on; }

  int ExitCode() const { return tally_.ExitCode(); }

protected:
  // A quick import (source=) logs on and runs by itself; otherwise logs on, then runs the
  // workspace, else the session (or its folder watch), else the SQL script, and the result
  // is the logon's.
  bool Process() override;
  // The session or workspace files with what each reads, the database and the SQL script.
  std::vector<TRunInput> InputFiles() const override;

private:
  bool Logon();
  bool LogonDestination();
  // The session file's section of that name, ignoring case; empty when it has none.
  std::string SessionFileSection(const std::string& name) const;
  void RunQuickImport();
  void RunWorkspace();
  // Says why a session file cannot run (missing, not a session) and counts it as not run.
  bool CheckSessionFile(const std::string& sessionFile);
  void RunSession(const std::string& sessionFile);
  // watch=yes: imports the files of an N To 1 session's folder as they come, until
  // SIGINT or SIGTERM.
  void WatchSession(const std::string& sessionFile);
  // The first of "source_sql", "dest_sql", "sql" that is set gives the script and its target.
  bool ChooseSqlScript();
  void RunSqlScript();

  const TSessionObjectFactory& sessionFactory_;
  TDBObjectFactory* destFactory_;
  TTerminalProgress* terminal_ = nullptr;
  bool notCreateEmptyExportFile_ = false;
  std::string workspacePath_;
  std::string sessionPath_;
  std::string sqlPath_;
  std::string sqlTarget_;  // "source", "dest" or "check"
  TRunTally tally_;
};

}  // namespace pentra
