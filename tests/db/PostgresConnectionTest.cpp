/*
 * Drives the Postgres connection against the shared test cluster: logon by fields and by URI,
 * parameters, failure reports, cancelling from another thread, COPY FROM STDIN and row-by-row
 * reading. Statement errors are caught as TPostgresError and checked by their server state code
 * and row-error flag. Logon errors are checked by text instead, since the message must name the
 * place and the reason. Each test opens its own connection. A last test starts a cluster in a
 * child process that exits without stopping it, and checks that the next cluster clears it away.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "PgCluster.h"
#include "db/PostgresConnection.h"

namespace pentra {
namespace {

using test::PgCluster;

// Builds a logon from separate fields for the shared cluster; the failure tests change one field
// at a time.
TPostgresServer ClusterServer(const std::string& database = "postgres") {
  TPostgresServer server;
  server.Host = PgCluster::kHost;
  server.Port = std::to_string(PgCluster::Shared().Port());
  server.Database = database;
  server.User = PgCluster::kUser;
  server.Password = PgCluster::kPassword;
  return server;
}

// Returns the message of a failed Open, or an empty string when the logon succeeds. A logon
// failure must never be flagged as a row error.
std::string LogonError(const TPostgresServer& server) {
  TPostgresConnection connection;
  try {
    connection.Open(server);
  } catch (const TPostgresError& error) {
    EXPECT_FALSE(error.IsRowError());
    return error.what();
  }
  return "";
}

TEST(PostgresConnection, LogsOnAndRunsStatementsWithParameters) {
  TPostgresConnection connection;
  connection.Open(ClusterServer());
  ASSERT_TRUE(connection.Connected());
  // Parameters travel apart from the SQL text, so the tab and the non-ASCII character come back
  // unchanged. nullopt is sent as NULL, which makes the second column true, written by the server
  // as t.
  const TPostgresResult result =
      connection.ExecParams("select $1::text || 'ä', $2::int is null", {std::string("tab\there"), std::nullopt});
  ASSERT_EQ(1, result.Rows());
  EXPECT_EQ("tab\thereä", result.Value(0, 0));
  EXPECT_EQ("t", result.Value(0, 1));
  connection.Close();
  EXPECT_FALSE(connection.Connected());
}

TEST(PostgresConnection, TheLogonFromAUriTakesTheFieldsGivenBesideIt) {
  TPostgresServer server = ClusterServer();
  // The URI names another user and database. Host and Port are cleared so that only the URI says
  // where the server is.
  server.Uri = "postgresql://nobody@" + server.Host + ":" + server.Port + "/nowhere";
  server.Host.clear();
  server.Port.clear();
  TPostgresConnection connection;
  connection.Open(server);  // user and database given beside the URI win
  EXPECT_EQ("postgres", connection.Exec("select current_database()").Value(0, 0));
  // Place() reports host:port and the database, here the one given beside the URI.
  EXPECT_EQ(std::string("127.0.0.1:") + std::to_string(PgCluster::Shared().Port()) + ", database \"postgres\"",
            connection.Place());
}

// Every way a logon fails gives one message that names the server and the database and
// says why, never with the password.
TEST(PostgresConnection, FailedLogonsNameServerAndDatabase) {
  const std::string port = std::to_string(PgCluster::Shared().Port());
  struct Case {
    const char* name;
    void (*change)(TPostgresServer&);
    std::string where;
    const char* reason;
  };
  const Case cases[] = {
      {"wrong password", [](TPostgresServer& s) { s.Password = "not-the-password"; }, "127.0.0.1:" + port,
       "password authentication failed for user \"pentra\""},
      {"missing database", [](TPostgresServer& s) { s.Database = "no_such_db"; }, "127.0.0.1:" + port,
       "database \"no_such_db\" does not exist"},
      {"refused connection", [](TPostgresServer& s) { s.Port = "1"; }, "127.0.0.1:1", "Connection refused"},
      {"unknown host", [](TPostgresServer& s) { s.Host = "no-such-host.invalid"; }, "no-such-host.invalid:" + port,
       "could not translate host name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPostgresServer server = ClusterServer("postgres");
    c.change(server);
    const std::string message = LogonError(server);
    // find returning 0 means the message starts with this prefix, which names the server as
    // host:port and the database the logon asked for.
    EXPECT_EQ(0u, message.find("Cannot log on to the PostgreSQL server " + c.where + ", database \"" +
                               server.Database + "\": "))
        << message;
    EXPECT_NE(std::string::npos, message.find(c.reason)) << message;
    // Both the wrong password tried and the real one are checked, since either could appear in a
    // message.
    EXPECT_EQ(std::string::npos, message.find("not-the-password")) << message;
    EXPECT_EQ(std::string::npos, message.find(PgCluster::kPassword)) << message;
  }
}

TEST(PostgresConnection, StatementErrorsKeepTheServersCode) {
  TPostgresConnection connection;
  connection.Open(ClusterServer());
  connection.Exec("create temp table t (id int primary key, n smallint)");
  connection.Exec("insert into t values (1, 1)");
  struct Case {
    const char* sql;
    const char* state;
    bool rowError;
  };
  // A duplicate key and a value too large for smallint fail on the row's data and are row errors;
  // a missing table is not.
  for (const Case& c : {Case{"insert into t values (1, 2)", "23505", true},
                        Case{"insert into t values (2, 99999)", "22003", true},
                        Case{"insert into no_such_table values (1)", "42P01", false}}) {
    SCOPED_TRACE(c.sql);
    try {
      connection.Exec(c.sql);
      ADD_FAILURE() << "no error";
    } catch (const TPostgresError& error) {
      EXPECT_EQ(c.state, error.SqlState());
      EXPECT_EQ(c.rowError, error.IsRowError());
    }
  }
}

TEST(PostgresConnection, CancelStopsTheRunningStatementFromAnotherThread) {
  TPostgresConnection connection;
  connection.Open(ClusterServer());
  // Cancel is called from a second thread 300 ms into a 60-second sleep, so Exec must throw with
  // the server's cancellation state.
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    connection.Cancel();
  });
  std::string state;
  try {
    connection.Exec("select pg_sleep(60)");
  } catch (const TPostgresError& error) {
    state = error.SqlState();
  }
  // Joined before the checks so the second thread has finished with the connection.
  canceller.join();
  EXPECT_EQ("57014", state);
  EXPECT_EQ("1", connection.Exec("select 1").Value(0, 0));  // the connection stays usable
}

TEST(PostgresConnection, CopyFromStdinCountsRowsAndRaisesTheServersError) {
  TPostgresConnection connection;
  connection.Open(ClusterServer());
  connection.Exec("create temp table c (id int, name text)");
  connection.BeginCopy("copy c from stdin");
  // A row split across two PutCopyData calls reaches the server whole, and EndCopy returns the
  // number of rows copied.
  connection.PutCopyData("1\tone\n2\t");
  connection.PutCopyData("two\n");
  EXPECT_EQ(2, connection.EndCopy());
  connection.BeginCopy("copy c from stdin");
  // x is not an integer, so the server refuses the copy when EndCopy ends it. Row 3 is not kept
  // either, which leaves the count at 2.
  connection.PutCopyData("3\tthree\nx\tfour\n");
  try {
    connection.EndCopy();
    ADD_FAILURE() << "no error";
  } catch (const TPostgresError& error) {
    EXPECT_EQ("22P02", error.SqlState());
  }
  EXPECT_EQ("2", connection.Exec("select count(*) from c").Value(0, 0));
}

}  // namespace
}  // namespace pentra

namespace pentra {
namespace {

// Rows arrive one at a time as the server sends them; a stop cancels the rest, an error
// comes after the rows before it, and the connection serves the next statement either way.
TEST(PostgresConnection, RowsArriveOneAtATimeAndAStopCancelsTheRest) {
  TPostgresConnection connection;
  connection.Open(ClusterServer());
  long long sum = 0;
  // Each callback gets a one-row result, and returning true asks for the next; ForEachRow returns
  // the number of rows handed out. The sum 1 + 2 + ... + 100000 is 100000 * 100001 / 2 =
  // 5000050000.
  EXPECT_EQ(connection.ForEachRow("select g from generate_series(1, 100000) g",
                                  [&](const TPostgresResult& row) {
                                    EXPECT_EQ(row.Rows(), 1);
                                    sum += std::stoll(std::string(row.Value(0, 0)));
                                    return true;
                                  }),
            100000);
  EXPECT_EQ(sum, 5000050000LL);

  // Without the stop the query would run for a minute after its rows. (The server sends
  // rows when its output buffer fills: wide rows make the first ones come at once.)
  EXPECT_EQ(connection.ForEachRow("select g, repeat('x', 1000), case when g > 100000 then pg_sleep(60) end "
                                  "from generate_series(1, 100001) g",
                                  [](const TPostgresResult& row) { return row.Value(0, 0) != "5"; }),
            5);
  // The callback returns false at the row holding 5, so 5 rows are counted, the stopping row
  // included. The connection then serves the next statement.
  EXPECT_EQ("1", connection.Exec("select 1").Value(0, 0));

  std::vector<std::string> seen;
  std::string state;
  try {
    // 10 / (3 - g) gives 5 for g = 1 and 10 for g = 2, then divides by zero at g = 3. Both earlier
    // rows reach the callback before the error is thrown.
    connection.ForEachRow("select 10 / (3 - g) from generate_series(1, 5) g", [&](const TPostgresResult& row) {
      seen.emplace_back(row.Value(0, 0));
      return true;
    });
  } catch (const TPostgresError& error) {
    state = error.SqlState();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"5", "10"}));
  EXPECT_EQ(state, "22012");
  EXPECT_EQ("1", connection.Exec("select 1").Value(0, 0));
}

}  // namespace
}  // namespace pentra

namespace pentra::test {
namespace {

// A test program killed with its cluster running leaves no server behind once the next
// cluster starts.
TEST(PgCluster, AClusterWhoseProgramDiedIsStoppedByTheNext) {
  // The pipe carries the child's socket folder back to the parent.
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  if (child == 0) {
    // Created with new and never deleted, so no destructor stops the cluster.
    auto* cluster = new PgCluster();  // never stopped: the program ends as if killed
    const std::string folder = cluster->SocketFolder();
    (void)!write(pipeEnds[1], folder.data(), folder.size());
    // _exit skips destructors and exit handlers, leaving the server running as a killed program
    // would.
    _exit(0);
  }
  // Closing the write end here lets read return at end of file if the child wrote nothing.
  close(pipeEnds[1]);
  // One byte is kept back from the read so the buffer stays null-terminated.
  char buffer[512] = {};
  (void)!read(pipeEnds[0], buffer, sizeof buffer - 1);
  close(pipeEnds[0]);
  // Reaps the child so that it has fully exited before the orphan is checked.
  waitpid(child, nullptr, 0);
  const std::string orphan = buffer;
  // The server's pid file in the data folder shows that the orphan cluster was left behind.
  ASSERT_TRUE(std::filesystem::exists(orphan + "/data/postmaster.pid")) << orphan;
  // Starting a new cluster must stop the orphan and remove its folder, then serve queries itself.
  const PgCluster next;
  EXPECT_FALSE(std::filesystem::exists(orphan));
  EXPECT_EQ(next.Psql("select 1"), "1");
}

}  // namespace
}  // namespace pentra::test
