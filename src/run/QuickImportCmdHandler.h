#pragma once
// The quick import on the command line: source=FILE|FOLDER|URL|- and sqlite_database=FILE,
// nothing else needed. Prints what it decided (record path, table, each column's type and
// format) on standard output, then runs the session it built, whose lines follow there too.
// Optional: record=, table=, load_type= (with update_key=), save_session=FILE, dry_run=yes.
#include <string>

#include "db/NameValueList.h"

namespace pentra {

class TConvertSessionObjectFactory;
class TDBObjectFactory;
class TLogger;
class TRunTally;
class TTerminalProgress;

class TQuickImportCmdHandler {
public:
  TQuickImportCmdHandler(const TConvertSessionObjectFactory& factory, TDBObjectFactory& database, TLogger& logger)
      : factory_(factory), database_(database), logger_(logger) {}

  // Also shows the run's progress (not owned).
  void SetTerminal(TTerminalProgress* terminal) { terminal_ = terminal; }

  // Runs the import the parameters ask for; the tally hears how it went: not run when the
  // database, the source or a parameter is wrong, or no record or column could be chosen.
  void Run(const TNameValueList& params, const std::string& logFile, TRunTally& tally);

private:
  // Logs on to the database, created when missing (a dry run reads a missing one as empty).
  void Logon(const TNameValueList& params, bool dryRun);
  void Error(const std::string& text) const;

  const TConvertSessionObjectFactory& factory_;
  TDBObjectFactory& database_;
  TLogger& logger_;
  TTerminalProgress* terminal_ = nullptr;
};

}  // namespace pentra
