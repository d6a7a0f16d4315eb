#pragma once
// A throw-away PostgreSQL cluster for the tests that need a server: initdb into a fresh
// temporary folder, the server listening on 127.0.0.1 on a free port and on a socket in
// that folder, stopped and the folder removed with the object.
//
// The server refuses to run as root, so a root test run starts it as the unprivileged
// "postgres" user the Debian package creates. Its superuser logs on without a password over
// the socket and with kPassword over TCP, so wrong passwords can be tested.
// A cluster whose test program was killed before it could stop it is stopped and removed
// by the next one that starts.
// Under ctest one cluster serves the whole run: the pg_cluster fixture starts it and writes
// its connection facts to the file PENTRA_PG_CLUSTER names; each test program logs on to it
// and keeps to databases of its own, dropped when the program ends.
// Starting fails loudly (an exception naming the step and its output): a test that needs
// the server never passes without one.
#include <sys/types.h>

#include <string>
#include <vector>

namespace pentra::test {

class PgCluster {
public:
  static constexpr const char* kUser = "pentra";
  static constexpr const char* kPassword = "pentra-secret";
  static constexpr const char* kHost = "127.0.0.1";

  // The cluster shared by the tests of one program: the one PENTRA_PG_CLUSTER names, else one
  // started at the first call and stopped when the program exits.
  static PgCluster& Shared();
  // Stops and removes the cluster whose connection facts the file holds, and the file.
  static void StopShared(const std::string& factsFile);

  // Starts a cluster of its own.
  PgCluster();
  ~PgCluster();
  PgCluster(const PgCluster&) = delete;
  PgCluster& operator=(const PgCluster&) = delete;

  int Port() const { return port_; }
  const std::string& SocketFolder() const { return folder_; }
  // "host=127.0.0.1 port=N dbname=<database> user=pentra password=...": over TCP with the
  // password.
  std::string ConnInfo(const std::string& database = "postgres") const;

  // Runs SQL with psql over the socket (no password) on the database; raises with psql's
  // output when it fails. Returns what psql printed (unaligned, tuples only).
  std::string Psql(const std::string& sql, const std::string& database = "postgres") const;
  // A new empty database with a name no other test program uses.
  std::string CreateDatabase();

  // Writes the connection facts to the file and leaves the server running after this object,
  // for other programs; it belongs to the process owner from now on (see StopShared).
  void Share(const std::string& factsFile, pid_t owner);

private:
  // Logs on to the running cluster whose connection facts the file holds.
  explicit PgCluster(const std::string& factsFile);

  // Runs a command as the server's user; raises "<what> failed: <output>" when it fails.
  std::string RunAsServerUser(const std::string& what, const std::string& command) const;
  void Start();
  void Stop();

  std::string binFolder_;
  std::string folder_;  // the temporary folder: data, socket, logs
  int port_ = 0;
  bool owned_ = true;  // stopped with this object; else only its databases are dropped
  std::vector<std::string> databases_;
};

}  // namespace pentra::test
