#include "app/CronProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "app/Error.h"

extern char** environ;

namespace pentra {

namespace {

// Both ends close on exec; the child gets its ends through dup2 file actions.
struct TPipe {
  int Read = -1;
  int Write = -1;
  TPipe() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw Error(std::string("pipe: ") + std::strerror(errno));
    Read = fds[0];
    Write = fds[1];
  }
  ~TPipe() {
    CloseRead();
    CloseWrite();
  }
  TPipe(const TPipe&) = delete;
  TPipe& operator=(const TPipe&) = delete;
  void CloseRead() {
    if (Read >= 0) ::close(Read);
    Read = -1;
  }
  void CloseWrite() {
    if (Write >= 0) ::close(Write);
    Write = -1;
  }
};

struct TSpawnActions {
  posix_spawn_file_actions_t Actions;
  TSpawnActions() { posix_spawn_file_actions_init(&Actions); }
  ~TSpawnActions() { posix_spawn_file_actions_destroy(&Actions); }
};

pid_t Spawn(const std::vector<std::string>& arguments, TPipe& in, TPipe& out, TPipe& err) {
  TSpawnActions spawn;
  posix_spawn_file_actions_adddup2(&spawn.Actions, in.Read, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&spawn.Actions, out.Write, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&spawn.Actions, err.Write, STDERR_FILENO);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &spawn.Actions, nullptr, argv.data(), environ);
  if (rc != 0) throw Error("Can not start " + arguments[0] + ": " + std::strerror(rc));
  return pid;
}

// Feeds the input and drains both outputs together, so that neither side can block the
// other on a full pipe.
void Exchange(std::string_view input, TPipe& in, TPipe& out, TPipe& err, TProcessResult& result) {
  size_t written = 0;
  if (input.empty()) in.CloseWrite();
  std::array<char, 4096> buffer;
  while (in.Write >= 0 || out.Read >= 0 || err.Read >= 0) {
    std::array<pollfd, 3> fds = {pollfd{in.Write, POLLOUT, 0}, pollfd{out.Read, POLLIN, 0},
                                 pollfd{err.Read, POLLIN, 0}};
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      throw Error(std::string("poll: ") + std::strerror(errno));
    }
    if (fds[0].revents != 0) {
      const ssize_t n = ::write(in.Write, input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<size_t>(n);
      if ((n < 0 && errno != EINTR && errno != EAGAIN) || written == input.size()) in.CloseWrite();
    }
    const std::array<std::pair<TPipe*, std::string*>, 2> readers = {
        std::pair{&out, &result.Output}, std::pair{&err, &result.ErrorOutput}};
    for (size_t i = 0; i < readers.size(); ++i) {
      if (fds[i + 1].revents == 0) continue;
      const ssize_t n = ::read(readers[i].first->Read, buffer.data(), buffer.size());
      if (n > 0)
        readers[i].second->append(buffer.data(), static_cast<size_t>(n));
      else if (n == 0 || errno != EINTR)
        readers[i].first->CloseRead();
    }
  }
}

int WaitExit(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// A reader that went away must not kill the caller with SIGPIPE: the signal is blocked
// for this thread only while the input is written, and one it raised is taken away again.
class TBlockSigPipe {
 public:
  TBlockSigPipe() {
    sigemptyset(&pipeSet_);
    sigaddset(&pipeSet_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipeSet_, &previous_);
  }
  ~TBlockSigPipe() {
    sigset_t pending;
    sigpending(&pending);
    if (!wasPending_ && sigismember(&pending, SIGPIPE) == 1) {
      const timespec now{0, 0};
      sigtimedwait(&pipeSet_, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }

 private:
  sigset_t pipeSet_;
  sigset_t previous_;
  bool wasPending_ = false;
};

}  // namespace

TProcessResult RunProcess(const std::vector<std::string>& arguments, std::string_view input) {
  if (arguments.empty()) throw Error("RunProcess: no program");
  TPipe in, out, err;
  const pid_t pid = Spawn(arguments, in, out, err);
  in.CloseRead();
  out.CloseWrite();
  err.CloseWrite();
  // Writes of the input return what fits instead of blocking while the program waits for
  // its output to be read.
  fcntl(in.Write, F_SETFL, fcntl(in.Write, F_GETFL) | O_NONBLOCK);
  TProcessResult result;
  {
    TBlockSigPipe guard;
    try {
      Exchange(input, in, out, err, result);
    } catch (...) {
      WaitExit(pid);
      throw;
    }
  }
  result.ExitCode = WaitExit(pid);
  return result;
}

}  // namespace pentra
