/*
 * Keeps the watch ledger as a tab-separated text file, guarded against a second process by an
 * flock on a sibling ".lock" file. The constructor takes the lock, then loads every line into
 * `entries_`. `Find` searches those entries in memory. `Record` appends one entry and rewrites the
 * whole file through a temporary file, fsync and rename. The lock descriptor lives as long as the
 * object, and closing it in the destructor releases the lock.
 */
#include "run/WatchLedger.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Error.h"
#include "app/TextUtils.h"
#include "xmlsource/FileStamp.h"

namespace pentra {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLedgerPrefix = ".pentravisor-watch-";
constexpr std::string_view kHeader = "# pentravisor folder watch: outcome, size, write time (ns), head hash, path";
constexpr std::string_view kImported = "imported";
constexpr std::string_view kFailed = "failed";

uint64_t Fnv1a(std::string_view bytes) {
  uint64_t hash = 14695981039346656037ULL;
  // Each byte is XORed in, then multiplied, so the hash depends on the order of the bytes.
  for (const unsigned char byte : bytes) {
    hash ^= byte;
    hash *= 1099511628211ULL;
  }
  return hash;
}

std::string HeadOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Error("Can not find file: " + path);
  std::string head(kWatchHeadBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than `kWatchHeadBytes` keeps only what was read, since `gcount` gives the real
  // count.
  head.resize(static_cast<size_t>(in.gcount()));
  return head;
}

// A path on one line: backslash, tab and line breaks written as escapes.
std::string EscapePath(std::string_view path) {
  std::string text;
  for (const char c : path) {
    switch (c) {
      // A tab would split the line into a sixth field and a line break would end it, so both are
      // escaped. The backslash is doubled so that a name holding a literal backslash and "t" reads
      // back unchanged.
      case '\\': text += "\\\\"; break;
      case '\t': text += "\\t"; break;
      case '\n': text += "\\n"; break;
      case '\r': text += "\\r"; break;
      default: text += c;
    }
  }
  return text;
}

std::string UnescapePath(std::string_view text) {
  std::string path;
  for (size_t i = 0; i < text.size(); ++i) {
    // A lone backslash at the very end is kept. After a backslash, any character other than t, n
    // or r comes back as itself, so two backslashes give one.
    if (text[i] != '\\' || i + 1 == text.size()) {
      path += text[i];
      continue;
    }
    const char next = text[++i];
    path += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return path;
}

std::string HexText(uint64_t value) {
  char text[17];
  // Sixteen hex digits with leading zeros plus the terminator fill the 17 bytes; `Load` reads them
  // back with base 16.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

[[noreturn]] void RaiseSystemError(const std::string& what, const std::string& path) {
  // It reads `errno`, so it must follow the failing call directly.
  throw Error(what + " \"" + path + "\": " + std::strerror(errno));
}

void WriteAll(int fd, std::string_view text, const std::string& path) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    // A write interrupted by a signal is retried, and a short write resumes after the bytes
    // already written.
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) RaiseSystemError("Cannot write the watch ledger", path);
    text.remove_prefix(static_cast<size_t>(written));
  }
}

}  // namespace

TWatchKey ReadWatchKey(const std::string& path) {
  const TFileStamp stamp = ReadFileStamp(path);
  // The file is read twice: its stamp gives size and write time, then up to `kWatchHeadBytes`
  // bytes are read for the hash.
  return {path, stamp.size, stamp.writeTimeNs, Fnv1a(HeadOf(path))};
}

TWatchLedger::TWatchLedger(std::string path) : path_(std::move(path)) {
  Lock();
  try {
    Load();
  } catch (const Error&) {
    ::close(lockFd_);
    throw;
  }
}

TWatchLedger::~TWatchLedger() { ::close(lockFd_); }

void TWatchLedger::Lock() {
  // A separate lock file is needed because `Save` replaces the ledger by rename, and a lock on the
  // ledger itself would stay on the replaced file.
  const std::string lockPath = path_ + ".lock";
  lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd_ < 0) RaiseSystemError("Cannot create the watch ledger's lock", lockPath);
  // `LOCK_NB` makes a lock held elsewhere fail at once instead of waiting. The lock file stays
  // behind and is reused by the next watch.
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return;
  ::close(lockFd_);
  throw Error("This session's folder is watched already by another process (it holds " + lockPath + ").");
}

std::string TWatchLedger::PathFor(const std::string& dataFolder, const std::string& sessionFile) {
  // Only the session's file name counts: data folder "/in" and session "/s/day.ini" give
  // "/in/.pentravisor-watch-day.ini.ledger".
  return (fs::path(dataFolder) / (std::string(kLedgerPrefix) + fs::path(sessionFile).filename().string() + ".ledger"))
      .string();
}

// The ".tmp" and ".lock" files share the prefix, so they match too.
bool TWatchLedger::IsLedgerName(std::string_view fileName) { return fileName.starts_with(kLedgerPrefix); }

std::optional<TWatchOutcome> TWatchLedger::Find(const TWatchKey& key) const {
  for (const TEntry& entry : entries_) {
    // Keys compare on all four fields, path included; the first matching entry gives the outcome.
    if (entry.key == key) return entry.outcome;
  }
  return std::nullopt;
}

void TWatchLedger::Record(const TWatchKey& key, TWatchOutcome outcome) {
  // The entry stays in memory even when `Save` raises afterwards.
  entries_.push_back({key, outcome});
  Save();
}

void TWatchLedger::Load() {
  std::error_code ec;
  // A missing ledger starts empty, and so does one whose existence cannot be checked, since
  // `exists` then returns false.
  if (!fs::exists(path_, ec)) return;
  std::ifstream in(path_, std::ios::binary);
  if (!in) RaiseSystemError("Cannot read the watch ledger", path_);
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    // Blank lines and "#" lines, the header among them, are skipped.
    if (line.empty() || line.starts_with('#')) continue;
    const std::vector<std::string> fields = Split(line, '\t');
    const auto invalid = [&] {
      return Error("The watch ledger " + path_ + ", line " + std::to_string(lineNumber) + ", is not a ledger line: " +
                   line);
    };
    // There must be exactly five fields, and the outcome must be spelled as `Save` writes it.
    if (fields.size() != 5 || (fields[0] != kImported && fields[0] != kFailed)) throw invalid();
    TEntry entry{{UnescapePath(fields[4]), 0, 0, 0}, fields[0] == kImported ? TWatchOutcome::Imported : TWatchOutcome::Failed};
    try {
      // A bad number raises a `logic_error` that becomes the line error. Text after the digits, as
      // in "12x", is accepted because no end position is checked.
      entry.key.size = std::stoll(fields[1]);
      entry.key.writeTimeNs = std::stoll(fields[2]);
      entry.key.headHash = std::stoull(fields[3], nullptr, 16);
    } catch (const std::logic_error&) {
      throw invalid();
    }
    entries_.push_back(std::move(entry));
  }
}

void TWatchLedger::Save() const {
  // The text is built whole before any file is opened, so a failure to open or write leaves the
  // old ledger in place.
  std::ostringstream text;
  text << kHeader << "\n";
  for (const TEntry& entry : entries_) {
    text << (entry.outcome == TWatchOutcome::Imported ? kImported : kFailed) << '\t' << entry.key.size << '\t'
         << entry.key.writeTimeNs << '\t' << HexText(entry.key.headHash) << '\t' << EscapePath(entry.key.path) << "\n";
  }
  const std::string temporary = path_ + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) RaiseSystemError("Cannot write the watch ledger", temporary);
  try {
    WriteAll(fd, text.str(), temporary);
    // fsync before the rename, so the new content is on disk before it takes the ledger's name.
    if (::fsync(fd) != 0) RaiseSystemError("Cannot write the watch ledger", temporary);
  } catch (const Error&) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  if (::rename(temporary.c_str(), path_.c_str()) != 0) RaiseSystemError("Cannot replace the watch ledger", path_);
  // The rename itself lasts once the folder is on the disk.
  const std::string folder = fs::path(path_).parent_path().string();
  // An empty parent means the current folder. A folder that cannot be opened is passed over
  // without raising.
  if (const int folderFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
}

}  // namespace pentra
