/*
 * Turns inotify events on the data folder into candidate files and hands them out one at a time
 * once each is complete. The constructor checks the folder, opens the inotify descriptor and
 * registers watches through AddFolder, which also notes each file already there as an open
 * candidate. NextFile then loops over poll, ReadEvents and TakeReady. folders_ ties each watch
 * descriptor to its folder path so an event's name can be turned back into a full path.
 * candidates_ keeps each file with its last stamp and the time it last changed.
 */
#include "run/FolderWatch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "app/Error.h"
#include "run/WatchLedger.h"

namespace pentra {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Closing after a write and moving in make a file complete; creating and modifying make it a
// candidate that must settle; deleting and moving out drop it; the self events report the folder
// itself going. IN_ONLYDIR makes adding a watch fail on a path that is not a folder.
constexpr uint32_t kFolderEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_MODIFY | IN_DELETE | IN_MOVED_FROM |
                                   IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// Folder paths end in "/" so a name can be appended directly: "data" becomes "data/", and "data/"
// stays as it is.
std::string WithSlash(const std::string& folder) {
  return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}

}  // namespace

TFolderWatch::TFolderWatch(TWatchSettings settings) : settings_(std::move(settings)) {
  std::error_code ec;
  if (!fs::is_directory(settings_.folder, ec)) throw Error("The data folder to watch is not a folder: " + settings_.folder);
  // The descriptor is nonblocking, so ReadEvents can read until no events are left after poll
  // reports some.
  fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) throw Error(std::string("Cannot watch folders: ") + std::strerror(errno));
  // Runs before AddFolder, whose Note calls on the files already there ask the scanner whether
  // each name counts.
  scanner_.Scan(settings_.folder, settings_.mask, false);
  rootWatch_ = AddFolder(WithSlash(settings_.folder));
}

TFolderWatch::~TFolderWatch() { ::close(fd_); }

int TFolderWatch::AddFolder(const std::string& folder) {
  const int watch = ::inotify_add_watch(fd_, folder.c_str(), kFolderEvents);
  if (watch < 0) throw Error("Cannot watch the folder " + folder + ": " + std::strerror(errno));
  // A descriptor already in the map means this folder was walked already, so its files and
  // subfolders are not visited again; this also ends the recursion on a loop of links.
  if (!folders_.emplace(watch, folder).second) return watch;  // reached again through a link
  std::error_code ec;
  // A listing error ends the loop quietly: a folder that cannot be read keeps its watch but gives
  // no candidates.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code typeError;
    // An entry whose type cannot be read is skipped. Files found here start as open candidates, so
    // each is handed out only after staying unchanged for the settle time.
    if (it->is_directory(typeError)) {
      if (settings_.recursive) AddFolder(folder + name + "/");
    } else if (!typeError) {
      Note(folder + name, false);
    }
  }
  return watch;
}

void TFolderWatch::Note(const std::string& path, bool closed) {
  const std::string name = fs::path(path).filename().string();
  // Names outside the mask and the ledger's own files never become candidates.
  if (!scanner_.Accepts(name) || TWatchLedger::IsLedgerName(name)) return;
  // operator[] creates the entry or reuses it, so a second event for the same path sets its state
  // again and restarts its settle time.
  TCandidate& candidate = candidates_[path];
  candidate.closed = closed;
  candidate.since = Clock::now();
  try {
    candidate.stamp = ReadFileStamp(path);
  } catch (const Error&) {
    candidates_.erase(path);  // gone again already
  }
}

void TFolderWatch::ReadEvents() {
  // The buffer is aligned so its bytes can be read as inotify_event records; one read can return
  // many records.
  alignas(inotify_event) char buffer[64 * 1024];
  for (;;) {
    const ssize_t length = ::read(fd_, buffer, sizeof buffer);
    // On the nonblocking descriptor, a read with no events left returns -1 with EAGAIN, which ends
    // the loop.
    if (length <= 0) return;  // EAGAIN: all read
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      // Each record is a header followed by len bytes of name, so the offset moves past the record
      // before it is handled and every continue lands on the next record.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->mask & IN_Q_OVERFLOW) {
        // Events were lost: every folder is read again; the ledger keeps out what is done.
        const std::map<int, std::string> folders = std::exchange(folders_, {});
        for (const auto& [watch, folder] : folders) AddFolder(folder);
        continue;
      }
      const auto folder = folders_.find(event->wd);
      if (folder == folders_.end()) continue;
      // IN_IGNORED comes when a watch ends. Any of these events on the root raises, which ends
      // NextFile; for a subfolder, only its entry is removed.
      if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
        if (event->wd == rootWatch_) throw Error("The watched data folder is gone: " + settings_.folder);
        if (event->mask & IN_MOVE_SELF) ::inotify_rm_watch(fd_, event->wd);  // it would go on watching it where it went
        folders_.erase(folder);
        continue;
      }
      // An event about the watched folder itself has len 0, which gives the folder's own path.
      const std::string path = folder->second + (event->len ? event->name : "");
      if (event->mask & IN_ISDIR) {
        // A subfolder that is created or moved in is watched, and its files are noted, only when
        // recursive.
        if (settings_.recursive && (event->mask & (IN_CREATE | IN_MOVED_TO))) AddFolder(path + "/");
      } else if (event->mask & (IN_DELETE | IN_MOVED_FROM)) {
        candidates_.erase(path);
      } else {
        // IN_CLOSE_WRITE and IN_MOVED_TO mark the file closed. IN_CREATE and IN_MODIFY note it as
        // open, which turns a closed candidate back to open and restarts its settle time.
        Note(path, (event->mask & (IN_CLOSE_WRITE | IN_MOVED_TO)) != 0);
      }
    }
  }
}

// Candidates are checked in path order. Each stamp is read again, and a file that is gone is
// dropped. An open file whose stamp changed starts its settle time again. For example, with a 2000
// ms settle time, a file last changed at t=0 is returned on the first call at or after t=2000 that
// finds its stamp unchanged.
std::optional<std::string> TFolderWatch::TakeReady() {
  const Clock::time_point now = Clock::now();
  for (auto it = candidates_.begin(); it != candidates_.end();) {
    TCandidate& candidate = it->second;
    TFileStamp stamp;
    try {
      stamp = ReadFileStamp(it->first);
    } catch (const Error&) {
      it = candidates_.erase(it);
      continue;
    }
    if (!candidate.closed && stamp != candidate.stamp) {
      candidate.stamp = stamp;
      candidate.since = now;
    }
    if (candidate.closed || now - candidate.since >= settings_.settle) {
      std::string path = it->first;
      candidates_.erase(it);
      return path;
    }
    ++it;
  }
  return std::nullopt;
}

int TFolderWatch::PollTimeoutMs() const {
  // -1 makes poll wait with no time limit, until either descriptor has something to read.
  if (candidates_.empty()) return -1;
  const bool anyClosed =
      std::any_of(candidates_.begin(), candidates_.end(), [](const auto& entry) { return entry.second.closed; });
  if (anyClosed) return 0;
  // A quarter of the settle time, kept between 10 and 500 ms: 1000 ms gives 250, 20 gives 10, and
  // 5000 gives 500.
  return static_cast<int>(std::clamp<long long>(settings_.settle.count() / 4, 10, 500));
}

std::string TFolderWatch::NextFile(int stopFd) {
  for (;;) {
    // stopFd is checked first, so a stop request wins over pending events and nothing more is
    // handed out.
    pollfd fds[2] = {{stopFd, POLLIN, 0}, {fd_, POLLIN, 0}};
    // A signal that interrupts poll (EINTR) does not raise; the loop goes on to the checks below.
    if (::poll(fds, 2, PollTimeoutMs()) < 0 && errno != EINTR)
      throw Error(std::string("Cannot watch folders: ") + std::strerror(errno));
    if (fds[0].revents) return "";
    if (fds[1].revents) ReadEvents();
    // TakeReady also runs after a timeout with no events, which is how open files that have
    // settled get handed out.
    if (std::optional<std::string> ready = TakeReady()) return *ready;
  }
}

}  // namespace pentra
