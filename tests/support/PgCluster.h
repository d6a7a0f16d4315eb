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
// Starting fails loudly (an exception naming the step and its output): a test that needs
// the server never passes without one.
#include <string>

namespace pentra::test {

class PgCluster {
public:
  static constexpr const char* kUser = "pentra";
  static constexpr const char* kPassword = "pentra-secret";
  static constexpr const char* kHost = "127.0.0.1";

  // The cluster shared by the tests of one program: started at the first call, stopped when
  // the program exits.
  static PgCluster& Shared();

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
  // A new empty database with a name not used before in this cluster.
  std::string CreateDatabase();

private:
  // Runs a command as the server's user; raises "<what> failed: <output>" when it fails.
  std::string RunAsServerUser(const std::string& what, const std::string& command) const;
  void Start();
  void Stop();

  std::string binFolder_;
  std::string folder_;  // the temporary folder: data, socket, logs
  int port_ = 0;
  int databases_ = 0;
};

}  // namespace pentra::test
