#pragma once
// A connection to a PostgreSQL server through libpq: opened from the logon's settings,
// closed with the object. Statements, results and COPY FROM STDIN raise TPostgresErrors
// with the server's SQLSTATE. Text in both directions is UTF-8.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/PostgresError.h"

struct pg_conn;
struct pg_result;
struct pg_cancel;

namespace pentra {

// How to reach a server and log on. Empty fields take libpq's defaults (the local socket,
// port 5432, the user's own name, the PGPASSWORD variable or ~/.pgpass for the password).
// Uri, when given, is a connection URI or keyword=value text the other fields override.
struct TPostgresServer {
  std::string Uri;
  std::string Host;
  std::string Port;
  std::string Database;
  std::string User;
  std::string Password;
  std::string SSLMode;  // disable, allow, prefer, require, verify-ca, verify-full
};

// One result of a statement; its texts live as long as the object.
class TPostgresResult {
public:
  explicit TPostgresResult(pg_result* result) : result_(result) {}
  ~TPostgresResult();
  TPostgresResult(TPostgresResult&& other) noexcept : result_(std::exchange(other.result_, nullptr)) {}
  TPostgresResult& operator=(TPostgresResult&&) = delete;

  int Rows() const;
  int Columns() const;
  std::string ColumnName(int column) const;
  bool IsNull(int row, int column) const;
  std::string_view Value(int row, int column) const;
  // The rows a command changed ("INSERT 0 5" gives 5); 0 for other commands.
  long long AffectedRows() const;

private:
  pg_result* result_;
};

class TPostgresConnection {
public:
  TPostgresConnection() = default;
  ~TPostgresConnection();
  TPostgresConnection(const TPostgresConnection&) = delete;
  TPostgresConnection& operator=(const TPostgresConnection&) = delete;

  // Logs on; a failure raises "Cannot log on to the PostgreSQL server <host>:<port>,
  // database "<db>": <reason>" (never the password).
  void Open(const TPostgresServer& server);
  void Close();
  bool Connected() const;
  // '<host>:<port>, database "<db>"' as the connection (or its last attempt) resolved them.
  const std::string& Place() const { return place_; }

  // Runs one statement or a script of them; the result of the last.
  TPostgresResult Exec(std::string_view sql);
  // Runs one statement with $1, $2, ... bound to the texts (nullopt binds NULL).
  TPostgresResult ExecParams(std::string_view sql, const std::vector<std::optional<std::string>>& values);

  // Runs one query and hands its rows to onRow one at a time as the server sends them
  // (libpq's single-row mode): the whole result is never in memory. onRow returns false to
  // stop: the rest of the query is cancelled and the connection stays usable. An error after
  // some rows raises after those rows were handed over. Returns the rows handed over.
  long long ForEachRow(std::string_view sql, const std::function<bool(const TPostgresResult& row)>& onRow);

  // COPY ... FROM STDIN: starts it, sends data in pieces of any size, ends it. EndCopy
  // raises the server's error for the rows sent, else returns how many it took.
  void BeginCopy(std::string_view copySql);
  void PutCopyData(std::string_view data);
  long long EndCopy();

  // Asks the server to cancel the statement running on this connection; callable from any
  // thread while another runs the statement. The statement then fails with SQLSTATE 57014.
  void Cancel();

private:
  pg_conn* RequireOpen() const;
  // The error of a failed result (or of the connection when there is none), raised.
  [[noreturn]] void Raise(pg_result* result) const;
  TPostgresResult Checked(pg_result* result) const;

  pg_conn* conn_ = nullptr;
  std::string place_;
  std::mutex cancelLock_;
  pg_cancel* cancel_ = nullptr;
};

}  // namespace pentra
