#pragma once
// The connection to one SQLite database file. The settings mean what the logon options
// say: the database file, its password (encrypted files are not supported by this build)
// and the connection options "Direct", "NativeDate", "UseUnicode" and
// "ForceCreateDatabase" (opening creates the file when it does not exist).
#include <atomic>
#include <map>
#include <string>
#include <string_view>

#include "db/SqliteStatement.h"

struct sqlite3;

namespace pentra {

class TSqliteConnection {
public:
  static constexpr std::string_view kProviderName = "SQLite";
  // How long a statement waits for another connection's lock before it fails "database is
  // locked", unless SetBusyTimeoutMs says otherwise.
  static constexpr int kBusyTimeoutMs = 5000;

  TSqliteConnection() = default;
  ~TSqliteConnection();
  TSqliteConnection(const TSqliteConnection&) = delete;
  TSqliteConnection& operator=(const TSqliteConnection&) = delete;

  std::string_view ProviderName() const { return kProviderName; }
  const std::string& Database() const { return database_; }
  void SetDatabase(std::string path) { database_ = std::move(path); }
  const std::string& Password() const { return password_; }
  void SetPassword(std::string password) { password_ = std::move(password); }
  // Connection options by name; an option never set reads as empty.
  std::string SpecificOption(std::string_view name) const;
  void SetSpecificOption(std::string_view name, std::string_view value);

  // A connection only ever used by one thread at a time (an unattended run's, a run page's
  // worker's) opens without SQLite's lock around every call; one that windows share with
  // their workers keeps it. Takes effect at the next Open.
  void SetOneThreadAtATime(bool value) { oneThread_ = value; }
  int BusyTimeoutMs() const { return busyTimeoutMs_; }
  // Takes effect at once on an open connection, else at the next Open.
  void SetBusyTimeoutMs(int ms);
  // The busy timeout of every connection made from now on (the program's setting).
  static void SetDefaultBusyTimeoutMs(int ms) { defaultBusyTimeoutMs_ = ms; }

  // Opens the file (creating it only with "ForceCreateDatabase" = "True") and checks that
  // it is a database. Raises the engine's message, or a clear error for a password.
  void Open();
  void Close();
  bool Connected() const { return db_ != nullptr; }

  // Prepares one statement; raises the engine's message (also when not connected). The
  // engine's failures here and in Open and ExecSql are TSqliteErrors, with its result code.
  TSqliteStatement Prepare(std::string_view sql);
  // Prepares the first statement of a script text; `rest` receives the text after it.
  TSqliteStatement PrepareFirst(std::string_view script, std::string_view& rest);
  // Runs one statement without result (BEGIN, COMMIT, DDL).
  void ExecSql(std::string_view sql);
  bool InTransaction() const;
  // The version text of the SQLite engine linked into the program ("3.40.1").
  std::string ServerVersion() const;

  sqlite3* Handle() const { return db_; }

private:
  sqlite3* RequireOpen() const;

  std::string database_;
  std::string password_;
  std::map<std::string, std::string, std::less<>> options_;
  bool oneThread_ = false;
  static inline std::atomic<int> defaultBusyTimeoutMs_{kBusyTimeoutMs};
  int busyTimeoutMs_ = defaultBusyTimeoutMs_;
  sqlite3* db_ = nullptr;
};

}  // namespace pentra
