#include "db/SqliteConnection.h"

#include <sqlite3.h>

#include "app/Error.h"
#include "app/TextUtils.h"
#include "db/SqliteError.h"

namespace pentra {

namespace {

constexpr std::string_view kNotSupported =
    "Encrypted databases are not supported: this build opens plain SQLite files only. "
    "Leave the password empty.";

// SQLite's count of the memory it holds takes a process-wide lock on every allocation, and
// nothing here reads that count: it is switched off before SQLite starts.
void ConfigureSqliteOnce() {
  static const bool configured = [] { return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK; }();
  (void)configured;
}

}  // namespace

TSqliteConnection::~TSqliteConnection() { Close(); }

std::string TSqliteConnection::SpecificOption(std::string_view name) const {
  const auto found = options_.find(ToLowerAscii(name));
  return found == options_.end() ? std::string() : found->second;
}

void TSqliteConnection::SetSpecificOption(std::string_view name, std::string_view value) {
  options_[ToLowerAscii(name)] = std::string(value);
}

void TSqliteConnection::Open() {
  if (Connected()) return;
  if (!password_.empty()) throw Error(std::string(kNotSupported));
  if (database_.empty()) throw Error("No database file is set.");
  int flags = SQLITE_OPEN_READWRITE;
  if (SameText(SpecificOption("ForceCreateDatabase"), "True")) flags |= SQLITE_OPEN_CREATE;
  if (oneThread_) flags |= SQLITE_OPEN_NOMUTEX;
  ConfigureSqliteOnce();
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(database_.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    TSqliteError error(db ? sqlite3_extended_errcode(db) : rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    throw error;
  }
  db_ = db;
  sqlite3_busy_timeout(db_, busyTimeoutMs_);
  try {
    // SQLite reads the file lazily; a file that is not a database fails here, not later.
    Prepare("select count(1) from sqlite_master").Execute();
  } catch (...) {
    Close();
    throw;
  }
}

void TSqliteConnection::SetBusyTimeoutMs(int ms) {
  busyTimeoutMs_ = ms;
  if (db_) sqlite3_busy_timeout(db_, busyTimeoutMs_);
}

void TSqliteConnection::Close() {
  // Statements still alive keep the handle until they are finalised.
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

sqlite3* TSqliteConnection::RequireOpen() const {
  if (!db_) throw Error("Not connected to a database.");
  return db_;
}

TSqliteStatement TSqliteConnection::Prepare(std::string_view sql) {
  std::string_view rest;
  return PrepareFirst(sql, rest);
}

TSqliteStatement TSqliteConnection::PrepareFirst(std::string_view script, std::string_view& rest) {
  sqlite3* db = RequireOpen();
  sqlite3_stmt* statement = nullptr;
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v2(db, script.data(), static_cast<int>(script.size()), &statement, &tail);
  if (rc != SQLITE_OK) throw TSqliteError(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
  rest = script.substr(static_cast<size_t>(tail - script.data()));
  return TSqliteStatement(db, statement);
}

void TSqliteConnection::ExecSql(std::string_view sql) { Prepare(sql).Execute(); }

bool TSqliteConnection::InTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

std::string TSqliteConnection::ServerVersion() const { return sqlite3_libversion(); }

}  // namespace pentra
