/*
 * Test helpers that run the command-line program in a child process with a home folder of its own.
 * RunCli forks either plainly, sending stdout and stderr to files in home, or under a
 * pseudo-terminal whose output becomes err; it then waits and returns the exit code and texts.
 * StartCli forks with all output discarded and returns the pid without waiting. StartProgram is
 * the child side of both: it sets HOME and the XDG folders, enters the working folder, applies the
 * size limit and the input file, then runs PENTRA_CLI.
 */
#include "CliRun.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pentra::testing {

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Reads until read returns 0 at end of input or a negative value on error.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  return text;
}

// In the child: the environment, the folder, the limit and the streams, then the program.
[[noreturn]] void StartProgram(const std::vector<std::string>& arguments, const std::string& workingFolder,
                               const std::string& home, int outFd, int errFd, long fileSizeLimit = 0,
                               const std::string& input = {}) {
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
  ::setenv("XDG_DOCUMENTS_DIR", (home + "/documents").c_str(), 1);
  // Exit code 127 lets the parent tell a failed start from an ordinary program result.
  if (::chdir(workingFolder.c_str()) != 0) ::_exit(127);
  if (fileSizeLimit > 0) {
    // A write beyond the limit then fails with an error instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    // The soft and hard limits are both set, so the program can not raise the limit again.
    const rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(127);
  }
  // A given input file takes the place of stdin; otherwise stdin is inherited.
  if (!input.empty()) {
    const int inFd = ::open(input.c_str(), O_RDONLY);
    if (inFd < 0 || ::dup2(inFd, STDIN_FILENO) < 0) ::_exit(127);
  }
  ::dup2(outFd, STDOUT_FILENO);
  // On a terminal, errFd is -1, so stderr stays on the pty that forkpty set up.
  if (errFd >= 0) ::dup2(errFd, STDERR_FILENO);
  // argv[0] is the program path; the argument strings stay alive because execv replaces the
  // process before they go out of scope.
  std::vector<char*> argv{const_cast<char*>(PENTRA_CLI)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execv(PENTRA_CLI, argv.data());
  ::_exit(127);
}

int WaitFor(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A death by signal maps to 128 plus its number, as shells do: SIGKILL (9) gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

CliResult RunCli(const std::vector<std::string>& arguments, const std::string& workingFolder, const std::string& home,
                 const CliStart& start) {
  const std::string outPath = home + "/stdout.txt";
  const std::string errPath = home + "/stderr.txt";
  // O_CLOEXEC closes only this descriptor at exec; the copy that dup2 makes on stdout does not
  // carry the flag, so output still reaches the file.
  const int outFd = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  CliResult result;
  if (start.onTerminal) {
    int terminal = -1;
    const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid < 0) throw std::runtime_error("forkpty failed");
    if (pid == 0) StartProgram(arguments, workingFolder, home, outFd, -1, start.fileSizeLimit, start.input);
    // The pty is drained before waiting, so a child that writes a lot never blocks on a full
    // terminal.
    result.err = ReadAll(terminal);  // ends with an error once the child has gone
    ::close(terminal);
    result.exitCode = WaitFor(pid);
  } else {
    const int errFd = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const pid_t pid = ::fork();
    if (pid == 0) StartProgram(arguments, workingFolder, home, outFd, errFd, start.fileSizeLimit, start.input);
    ::close(errFd);
    // Waiting before reading the err file makes sure everything the child wrote is there.
    result.exitCode = WaitFor(pid);
    result.err = ReadFile(errPath);
  }
  ::close(outFd);
  result.out = ReadFile(outPath);
  return result;
}

pid_t StartCli(const std::vector<std::string>& arguments, const std::string& workingFolder, const std::string& home) {
  // The same /dev/null descriptor serves as both stdout and stderr of the child.
  const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) StartProgram(arguments, workingFolder, home, nowhere, nowhere);
  ::close(nowhere);
  // Nothing here reaps the child; the caller must wait for it or stop it.
  return pid;
}

}  // namespace pentra::testing
