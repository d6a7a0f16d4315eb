/*
 * Starts, shares and tears down a throw-away PostgreSQL server for tests by running initdb, pg_ctl
 * and psql through the shell, taken from pg_config's folder or the largest version folder under
 * /usr/lib/postgresql. Each cluster lives in a mkdtemp folder named pentra-pg-XXXXXX, which holds
 * an owner file with a process id, the password file, the data folder, the Unix socket and the
 * server log. The owner file lets any later start find and remove clusters whose owner process is
 * gone. An owning object runs initdb and then pg_ctl start on a probed loopback port. Share
 * rewrites the owner and writes name=value facts, which the facts-file constructor and StopShared
 * read back; as root, every server command goes through runuser as postgres.
 */
#include "PgCluster.h"

#include <arpa/inet.h>
#include <errno.h>
#include <signal.h>
#include <netinet/in.h>
#include <pwd.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>

namespace pentra::test {

namespace fs = std::filesystem;

namespace {

// Wraps text in single quotes for sh and turns each embedded quote into '\'' (close, escaped
// quote, reopen), so it's becomes 'it'\''s' and a path with blanks or quotes stays one word.
std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

struct TCommandResult {
  int status = -1;
  std::string output;  // stdout and stderr
};

// Appends 2>&1 so stderr joins stdout in the one pipe, then reads until end of file; status stays
// -1 when popen fails or when the shell did not exit normally, for example when killed by a
// signal.
TCommandResult RunShell(const std::string& command) {
  TCommandResult result;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Strips only trailing newlines, carriage returns and blanks, so pg_config's path and psql's
// one-line answers compare without their final newline; inner whitespace stays.
std::string TrimEnd(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

// The folder of initdb and pg_ctl: pg_config's, else the newest under /usr/lib/postgresql.
std::string FindBinFolder() {
  const TCommandResult config = RunShell("pg_config --bindir");
  // pg_config's answer counts only when an initdb actually exists in that folder; otherwise the
  // scan of version folders below decides.
  if (config.status == 0 && fs::exists(TrimEnd(config.output) + "/initdb")) return TrimEnd(config.output);
  std::string best;
  std::error_code error;
  // The error code turns a missing /usr/lib/postgresql into an empty loop instead of an exception;
  // among folders holding bin/initdb, the largest path string wins.
  for (const fs::directory_entry& version : fs::directory_iterator("/usr/lib/postgresql", error))
    if (fs::exists(version.path() / "bin" / "initdb") && version.path().string() > best) best = version.path().string();
  if (best.empty())
    throw std::runtime_error("PostgreSQL cluster: no initdb (pg_config --bindir, /usr/lib/postgresql/*/bin); "
                             "install the postgresql package (scripts/setup.sh)");
  return best + "/bin";
}

// Binding port 0 lets the kernel pick an unused loopback port, which getsockname reads back; the
// socket is then closed, so the port is free only at that moment, and Start's retry loop allows
// for that.
int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (fd >= 0) close(fd);
    throw std::runtime_error("PostgreSQL cluster: no free port on 127.0.0.1");
  }
  close(fd);
  return ntohs(address.sin_port);
}

// The server's user when this process is root; the process's own user otherwise.
const passwd* ServerUser() {
  // Null means commands run as this process, so callers add no runuser prefix and no chown; the
  // account is looked up again at each call.
  if (geteuid() != 0) return nullptr;
  const passwd* user = getpwnam("postgres");
  if (!user)
    throw std::runtime_error("PostgreSQL cluster: running as root needs the user 'postgres' "
                             "(created by the postgresql package) to run the server");
  return user;
}

// Stops the server of a cluster folder, if it runs, and removes the folder. The folder goes
// anyway: a server that outlived its stop finds its files gone.
void StopAndRemove(const std::string& binFolder, const std::string& folder) {
  // Only a folder with postmaster.pid gets a stop; -m immediate -w aborts sessions and waits for
  // the server to exit, and the result is ignored so the folder is removed even when the stop
  // fails.
  if (fs::exists(folder + "/data/postmaster.pid"))
    RunShell("cd " + ShellQuote(folder) + " && " + (ServerUser() ? "runuser -u postgres -- " : "") +
             ShellQuote(binFolder + "/pg_ctl") + " -D " + ShellQuote(folder + "/data") + " -m immediate -w stop");
  std::error_code ignored;
  // The error_code overload never throws, so destructors and cleanup paths can call this.
  fs::remove_all(folder, ignored);
}

// Stops the clusters of test programs that ended without stopping theirs (killed, or
// crashed): a folder whose owner process is gone.
void StopOrphans(const std::string& binFolder) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::temp_directory_path(), error)) {
    const std::string folder = entry.path().string();
    // Only pentra-pg-* entries are considered, so TempDir's pentra-test-* folders are left alone.
    if (entry.path().filename().string().rfind("pentra-pg-", 0) != 0) continue;
    pid_t owner = 0;
    // A folder is skipped when its owner file cannot be read as a pid, when kill(owner, 0)
    // succeeds, or when kill fails for any reason other than ESRCH; only an owner that is
    // confirmed gone leads to removal.
    if (!(std::ifstream(folder + "/owner") >> owner) || kill(owner, 0) == 0 || errno != ESRCH) continue;
    StopAndRemove(binFolder, folder);
  }
}

// The "name=value" lines of a connection facts file.
std::map<std::string, std::string> ReadFacts(const std::string& factsFile) {
  std::ifstream in(factsFile);
  if (!in) throw std::runtime_error("PostgreSQL cluster: cannot read the connection facts " + factsFile);
  std::map<std::string, std::string> facts;
  // Lines without '=' are ignored, a repeated name keeps its last value, and the value is
  // everything after the first '=', so a value may itself contain '='.
  for (std::string line; std::getline(in, line);)
    if (const size_t equals = line.find('='); equals != std::string::npos)
      facts[line.substr(0, equals)] = line.substr(equals + 1);
  return facts;
}

}  // namespace

PgCluster& PgCluster::Shared() {
  // Both statics initialize once, on the first call; with PENTRA_PG_CLUSTER set the program
  // attaches to that run's cluster, otherwise it starts its own, which the static's destruction at
  // exit stops.
  static const char* factsFile = getenv("PENTRA_PG_CLUSTER");
  // If construction throws, the exception leaves this call, and as with any static whose
  // initializer throws, the next call tries again.
  static PgCluster cluster = factsFile ? PgCluster(std::string(factsFile)) : PgCluster();
  return cluster;
}

void PgCluster::StopShared(const std::string& factsFile) {
  if (!fs::exists(factsFile)) return;  // never started
  // The socket fact names the cluster folder itself, because folder_ serves as both; the bin
  // folder is searched again because no object holds it here.
  StopAndRemove(FindBinFolder(), ReadFacts(factsFile)["socket"]);
  fs::remove(factsFile);
}

PgCluster::PgCluster() : binFolder_(FindBinFolder()) {
  // Clusters left behind by dead owners are swept before each new one is started.
  StopOrphans(binFolder_);
  std::string pattern = (fs::temp_directory_path() / "pentra-pg-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("PostgreSQL cluster: cannot create a temporary folder");
  folder_ = pattern;
  // The owner file is written before any step that can fail, so a crash during start still leaves
  // a folder the next sweep can remove.
  std::ofstream(folder_ + "/owner") << getpid() << "\n";
  try {
    // As root, the folder is given to postgres, because initdb and the server run as that user and
    // must write into it.
    if (const passwd* user = ServerUser())
      if (chown(folder_.c_str(), user->pw_uid, user->pw_gid) != 0)
        throw std::runtime_error("PostgreSQL cluster: cannot give " + folder_ + " to the user postgres");
    Start();
  } catch (...) {
    Stop();
    throw;
  }
}

// owned_ is false here, so the destructor leaves the server running and only drops this program's
// databases.
PgCluster::PgCluster(const std::string& factsFile) : binFolder_(FindBinFolder()), owned_(false) {
  std::map<std::string, std::string> facts = ReadFacts(factsFile);
  folder_ = facts["socket"];
  port_ = atoi(facts["port"].c_str());
  // The facts must match the compiled host, user and password, with a non-empty folder and a
  // nonzero port; atoi gives 0 for text that is not a number.
  if (facts["host"] != kHost || facts["user"] != kUser || facts["password"] != kPassword || folder_.empty() || !port_)
    throw std::runtime_error("PostgreSQL cluster: " + factsFile + " does not hold the tests' cluster");
  try {
    // A trivial query over the socket proves that the server answers before any test relies on it.
    Psql("select 1");
  } catch (const std::runtime_error& error) {
    throw std::runtime_error("PostgreSQL cluster of " + factsFile + " does not answer: " + error.what());
  }
}

PgCluster::~PgCluster() {
  if (owned_) {
    Stop();
    return;
  }
  for (const std::string& database : databases_) {
    try {
      // with (force) ends open sessions so the drop cannot fail on a database a test left
      // connected; errors are swallowed because a destructor must not throw.
      Psql("drop database if exists " + database + " with (force)");
    } catch (const std::runtime_error&) {
      // The cluster's own end removes it.
    }
  }
}

std::string PgCluster::RunAsServerUser(const std::string& what, const std::string& command) const {
  // Every command runs with the cluster folder as its working directory.
  std::string line = "cd " + ShellQuote(folder_) + " && ";
  if (ServerUser()) line += "runuser -u postgres -- ";
  const TCommandResult result = RunShell(line + command);
  if (result.status != 0)
    throw std::runtime_error("PostgreSQL cluster: " + what + " failed (exit " + std::to_string(result.status) +
                             "): " + result.output);
  return result.output;
}

// Both the password file and the data folder live in folder_, so they share its lifetime.
void PgCluster::Start() {
  const std::string passwordFile = folder_ + "/password";
  std::ofstream(passwordFile) << kPassword << "\n";
  if (const passwd* user = ServerUser(); user && chown(passwordFile.c_str(), user->pw_uid, user->pw_gid) != 0)
    throw std::runtime_error("PostgreSQL cluster: cannot give " + passwordFile + " to the user postgres");
  const std::string data = folder_ + "/data";
  // Local trust and host scram-sha-256 are why Psql needs no password over the socket while
  // ConnInfo must carry kPassword over TCP; --no-sync skips flushing to disk.
  RunAsServerUser("initdb", ShellQuote(binFolder_ + "/initdb") + " -D " + ShellQuote(data) + " -U " + kUser +
                                " --pwfile=" + ShellQuote(passwordFile) +
                                " -E UTF8 --locale=C --auth-local=trust --auth-host=scram-sha-256 --no-sync");
  // A port another program takes between the probe and the start gives a failed start:
  // the next free port is tried.
  for (int attempt = 1;; ++attempt) {
    // Each attempt probes a fresh port, so a port taken since the last probe is not tried again.
    port_ = FreePort();
    const std::string options = "-c listen_addresses=127.0.0.1 -c port=" + std::to_string(port_) +
                                " -c unix_socket_directories=" + folder_ + " -c fsync=off -c max_connections=40";
    try {
      RunAsServerUser("pg_ctl start", ShellQuote(binFolder_ + "/pg_ctl") + " -D " + ShellQuote(data) + " -l " +
                                          ShellQuote(folder_ + "/server.log") + " -w -t 60 -o " +
                                          ShellQuote(options) + " start");
      return;
    } catch (const std::runtime_error& error) {
      // Only the third failure throws, with the server log appended; earlier failures loop to a
      // new port.
      if (attempt == 3) {
        std::ifstream log(folder_ + "/server.log");
        const std::string serverLog((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        throw std::runtime_error(std::string(error.what()) + "\nserver log:\n" + serverLog);
      }
    }
  }
}

void PgCluster::Stop() {
  // An empty folder_ marks a cluster that is already stopped, so repeated calls do nothing.
  if (folder_.empty()) return;
  StopAndRemove(binFolder_, folder_);
  folder_.clear();
}

void PgCluster::Share(const std::string& factsFile, pid_t owner) {
  // The owner becomes the given pid (the fixture passes its parent), so the orphan sweep spares
  // the cluster while that process lives, even after this one exits.
  std::ofstream(folder_ + "/owner") << owner << "\n";
  std::ofstream(factsFile) << "host=" << kHost << "\nport=" << port_ << "\nsocket=" << folder_ << "\nuser=" << kUser
                           << "\npassword=" << kPassword << "\n";
  // Once ownership is dropped, the destructor no longer stops the server.
  owned_ = false;
}

std::string PgCluster::ConnInfo(const std::string& database) const {
  return std::string("host=") + kHost + " port=" + std::to_string(port_) + " dbname=" + database + " user=" + kUser +
         " password=" + kPassword;
}

std::string PgCluster::Psql(const std::string& sql, const std::string& database) const {
  // -h with a folder path makes psql use the socket there; -X skips psqlrc, -q -A -t print bare
  // unaligned rows, and ON_ERROR_STOP makes a failing statement exit nonzero, so RunAsServerUser
  // throws.
  return TrimEnd(RunAsServerUser("psql", ShellQuote(binFolder_ + "/psql") + " -X -q -A -t -v ON_ERROR_STOP=1 -h " +
                                             ShellQuote(folder_) + " -p " + std::to_string(port_) + " -U " + kUser +
                                             " -d " + ShellQuote(database) + " -c " + ShellQuote(sql)));
}

std::string PgCluster::CreateDatabase() {
  // The pid plus a per-object counter keeps names apart across programs sharing one cluster: the
  // third database of process 4242 is test_4242_3.
  const std::string name = "test_" + std::to_string(getpid()) + "_" + std::to_string(databases_.size() + 1);
  Psql("create database " + name);
  // A name is recorded only after create succeeds, so the destructor drops only databases that
  // exist.
  databases_.push_back(name);
  return name;
}

}  // namespace pentra::test
