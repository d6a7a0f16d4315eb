/*
 * Installs one handler for SIGINT and SIGTERM that sets a flag and writes a byte to a non-blocking
 * pipe. That byte makes `Fd` readable for poll, and the flag turns `Requested` true. The globals
 * are shared by the handler and the single living object: construction takes them, and destruction
 * restores the earlier handlers, closes the pipe and frees them for a new object.
 */
#include "run/StopSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/Error.h"

namespace pentra {

namespace {

// A signal handler reaches only these; one object at a time owns them.
int stopPipe[2] = {-1, -1};
volatile sig_atomic_t requested = 0;
struct sigaction previousInt {}, previousTerm {};

void OnStopSignal(int) {
  // `errno` is restored because the handler's `write` may change it under the interrupted code.
  const int saved = errno;
  requested = 1;
  // Being non-blocking, a full pipe drops the byte instead of stalling the handler.
  [[maybe_unused]] const ssize_t ignored = ::write(stopPipe[1], "s", 1);
  errno = saved;
}

}  // namespace

TStopSignals::TStopSignals() {
  if (stopPipe[0] >= 0) throw Error("TStopSignals: the stop signals are taken already");
  if (::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
    throw Error(std::string("Cannot listen for the stop signals: ") + std::strerror(errno));
  requested = 0;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_RESTART;  // the second signal does what it always did
  ::sigaction(SIGINT, &action, &previousInt);
  ::sigaction(SIGTERM, &action, &previousTerm);
}

TStopSignals::~TStopSignals() {
  ::sigaction(SIGINT, &previousInt, nullptr);
  ::sigaction(SIGTERM, &previousTerm, nullptr);
  ::close(stopPipe[0]);
  ::close(stopPipe[1]);
  stopPipe[0] = stopPipe[1] = -1;
}

int TStopSignals::Fd() const { return stopPipe[0]; }

bool TStopSignals::Requested() const { return requested != 0; }

}  // namespace pentra
