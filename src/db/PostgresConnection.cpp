/*
 * Wraps a libpq connection and its results; each TPostgresResult owns one PGresult and clears it
 * when destroyed. Open resolves and records the place and keeps a cancel handle. Every statement
 * call passes through RequireOpen, and failures go through Raise, which turns the SQLSTATE and
 * message into a TPostgresError. The cancel handle is the one state meant for other threads and is
 * guarded by cancelLock_ in Open, Close and Cancel.
 */
#include "db/PostgresConnection.h"

#include <libpq-fe.h>

#include <cstdlib>

#include "app/TextUtils.h"

namespace pentra {

namespace {

// libpq's connection message without what the caller says itself ("connection to server
// at "h" (addr), port p failed: ", "FATAL:  "), its lines joined.
std::string LogonReason(std::string_view message) {
  std::string reason = Trim(message);
  // Drops libpq's prefix up to and including " failed: " (nine characters), so "connection to
  // server at ... failed: FATAL:  password authentication failed for user "u"" ends as "password
  // authentication failed for user "u"".
  if (const size_t failed = reason.find(" failed: "); reason.rfind("connection to server", 0) == 0 && failed != std::string::npos)
    reason.erase(0, failed + 9);
  reason = ReplaceAll(reason, "FATAL:  ", "");
  reason = ReplaceAll(reason, "\n\t", " ");
  return ReplaceAll(reason, "\n", " ");
}

std::string ResultField(const PGresult* result, int field) {
  const char* text = result ? PQresultErrorField(result, field) : nullptr;
  return text ? text : "";
}

}  // namespace

TPostgresResult::~TPostgresResult() { PQclear(result_); }

int TPostgresResult::Rows() const { return PQntuples(result_); }
int TPostgresResult::Columns() const { return PQnfields(result_); }
std::string TPostgresResult::ColumnName(int column) const { return PQfname(result_, column); }
bool TPostgresResult::IsNull(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }

std::string_view TPostgresResult::Value(int row, int column) const {
  return {PQgetvalue(result_, row, column), static_cast<size_t>(PQgetlength(result_, row, column))};
}

long long TPostgresResult::AffectedRows() const {
  const char* count = PQcmdTuples(result_);
  return count && *count ? std::atoll(count) : 0;
}

TPostgresConnection::~TPostgresConnection() { Close(); }

void TPostgresConnection::Open(const TPostgresServer& server) {
  // Reopening first releases any earlier connection and its cancel handle.
  Close();
  std::vector<const char*> keys, values;
  const auto add = [&](const char* key, const char* value) {
    // Empty values are left out, so libpq applies its defaults.
    if (!*value) return;
    keys.push_back(key);
    values.push_back(value);
  };
  // The URI first, as "dbname" (libpq expands it): the fields given after it win.
  add("dbname", server.Uri.c_str());
  add("host", server.Host.c_str());
  add("port", server.Port.c_str());
  add("dbname", server.Database.c_str());
  add("user", server.User.c_str());
  add("password", server.Password.c_str());
  add("sslmode", server.SSLMode.c_str());
  add("client_encoding", "UTF8");
  add("application_name", "pentravisor");
  keys.push_back(nullptr);
  values.push_back(nullptr);
  PGconn* conn = PQconnectdbParams(keys.data(), values.data(), /*expand_dbname=*/1);
  if (!conn) throw TPostgresError("", "Cannot log on to the PostgreSQL server: out of memory");
  const char* host = PQhost(conn);
  const char* port = PQport(conn);
  const char* database = PQdb(conn);
  // This is set before the status check, so the failure message and Place() show the attempt;
  // fields libpq did not resolve fall back to the logon's own, then to localhost and 5432.
  place_ = std::string(host && *host ? host : (server.Host.empty() ? "localhost" : server.Host)) + ":" +
           (port && *port ? port : (server.Port.empty() ? "5432" : server.Port)) + ", database \"" +
           (database ? database : server.Database) + "\"";
  if (PQstatus(conn) != CONNECTION_OK) {
    const std::string reason = LogonReason(PQerrorMessage(conn));
    // A failed PGconn is still allocated and must be finished; conn_ stays null, as Close left it.
    PQfinish(conn);
    throw TPostgresError("08001", "Cannot log on to the PostgreSQL server " + place_ + ": " + reason);
  }
  conn_ = conn;
  std::lock_guard lock(cancelLock_);
  // The handle is taken under the lock, so a Cancel on another thread sees either no handle or a
  // whole one.
  cancel_ = PQgetCancel(conn_);
}

void TPostgresConnection::Close() {
  {
    std::lock_guard lock(cancelLock_);
    // The handle is freed under the lock before the connection ends, so a concurrent Cancel does
    // not reach a freed handle.
    if (cancel_) PQfreeCancel(cancel_);
    cancel_ = nullptr;
  }
  if (conn_) PQfinish(conn_);
  conn_ = nullptr;
}

bool TPostgresConnection::Connected() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

PGconn* TPostgresConnection::RequireOpen() const {
  if (!conn_) throw TPostgresError("08003", "Not connected to a PostgreSQL server.");
  return conn_;
}

void TPostgresConnection::Raise(PGresult* result) const {
  std::string state = ResultField(result, PG_DIAG_SQLSTATE);
  std::string message = ResultField(result, PG_DIAG_MESSAGE_PRIMARY);
  if (const std::string detail = ResultField(result, PG_DIAG_MESSAGE_DETAIL); !detail.empty())
    message += " (" + detail + ")";
  // Raise owns the result and clears it before throwing; a null result is allowed, and then the
  // connection's message is used.
  PQclear(result);
  if (message.empty()) message = LogonReason(PQerrorMessage(conn_));
  // The client library's own failure: the server closed the connection, or is gone.
  if (state.empty() && PQstatus(conn_) == CONNECTION_BAD) state = "08006";
  throw TPostgresError(state, message);
}

TPostgresResult TPostgresConnection::Checked(PGresult* result) const {
  switch (PQresultStatus(result)) {
    case PGRES_COMMAND_OK:
    case PGRES_TUPLES_OK:
    case PGRES_EMPTY_QUERY:
      return TPostgresResult(result);
    // Everything else raises, including a null result, which libpq reports as PGRES_FATAL_ERROR,
    // and PGRES_COPY_IN, which BeginCopy handles itself.
    default:
      Raise(result);
  }
}

TPostgresResult TPostgresConnection::Exec(std::string_view sql) {
  return Checked(PQexec(RequireOpen(), std::string(sql).c_str()));
}

TPostgresResult TPostgresConnection::ExecParams(std::string_view sql,
                                                const std::vector<std::optional<std::string>>& values) {
  std::vector<const char*> texts;
  texts.reserve(values.size());
  // A null pointer binds SQL NULL; the pointers stay valid because values outlives the call.
  for (const std::optional<std::string>& value : values) texts.push_back(value ? value->c_str() : nullptr);
  return Checked(PQexecParams(RequireOpen(), std::string(sql).c_str(), static_cast<int>(texts.size()), nullptr,
                              texts.data(), nullptr, nullptr, 0));
}

long long TPostgresConnection::ForEachRow(std::string_view sql,
                                          const std::function<bool(const TPostgresResult& row)>& onRow) {
  // Single-row mode must be set right after sending and before the first PQgetResult; if either
  // step fails, the connection's message is raised.
  if (!PQsendQuery(RequireOpen(), std::string(sql).c_str()) || !PQsetSingleRowMode(conn_)) Raise(nullptr);
  long long rows = 0;
  bool wanted = true;
  std::optional<TPostgresError> failure;
  // Every result is read, also after a stop or an error, so the connection is ready for the next statement.
  while (PGresult* result = PQgetResult(conn_)) {
    const ExecStatusType status = PQresultStatus(result);
    // Each row comes as its own one-row result, which the temporary TPostgresResult clears after
    // onRow.
    if (status == PGRES_SINGLE_TUPLE && wanted && !failure) {
      ++rows;
      if (!onRow(TPostgresResult(result))) {
        wanted = false;
        // After a stop, the remaining rows and the cancellation error that follows them are
        // cleared without raising, because wanted is false.
        Cancel();
      }
      continue;
    }
    // The first error is kept while the loop keeps draining; later results, including the closing
    // one, are only cleared.
    if (status != PGRES_SINGLE_TUPLE && status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK && wanted && !failure) {
      try {
        Raise(result);
      } catch (const TPostgresError& error) {
        failure = error;
      }
      continue;
    }
    PQclear(result);
  }
  if (failure) throw *failure;
  return rows;
}

void TPostgresConnection::BeginCopy(std::string_view copySql) {
  PGresult* result = PQexec(RequireOpen(), std::string(copySql).c_str());
  // Any other status, such as a syntax error in the COPY statement, raises.
  if (PQresultStatus(result) != PGRES_COPY_IN) Raise(result);
  PQclear(result);
}

void TPostgresConnection::PutCopyData(std::string_view data) {
  if (PQputCopyData(RequireOpen(), data.data(), static_cast<int>(data.size())) != 1) Raise(nullptr);
}

long long TPostgresConnection::EndCopy() {
  // A null message ends the COPY normally rather than aborting it.
  if (PQputCopyEnd(RequireOpen(), nullptr) != 1) Raise(nullptr);
  // The COPY's own result, then the end of the command (nullptr).
  PGresult* result = PQgetResult(conn_);
  while (PGresult* rest = PQgetResult(conn_)) PQclear(rest);
  return Checked(result).AffectedRows();
}

void TPostgresConnection::Cancel() {
  std::lock_guard lock(cancelLock_);
  if (!cancel_) return;
  char message[256];
  // The outcome and its message are not examined, because the running statement reports the
  // cancellation itself; without an open connection nothing is sent.
  PQcancel(cancel_, message, sizeof message);
}

}  // namespace pentra
