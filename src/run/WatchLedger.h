#pragma once
// The record of a folder watch: which arrivals of files it has imported or tried, kept in a
// file beside the data so that no file is imported twice, also across restarts. An arrival
// is told by the file's path, size, last-write time and a hash of its first block, so a new
// file under a name used before is a new arrival, and a file touched by nothing is not.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pentra {

struct TWatchKey {
  std::string path;
  int64_t size = 0;
  int64_t writeTimeNs = 0;
  uint64_t headHash = 0;  // FNV-1a of the first kWatchHeadBytes bytes
  bool operator==(const TWatchKey&) const = default;
};

inline constexpr size_t kWatchHeadBytes = 64 * 1024;

// Raises "Can not find file: " + path when the file cannot be read.
TWatchKey ReadWatchKey(const std::string& path);

enum class TWatchOutcome { Imported, Failed };

class TWatchLedger {
public:
  // Takes the ledger's lock file (path + ".lock") and reads the ledger when it exists.
  // Raises when another process holds the lock (a second watch of the same session would
  // import the same files), and for a line it cannot read, naming file and line.
  explicit TWatchLedger(std::string path);
  ~TWatchLedger();
  TWatchLedger(const TWatchLedger&) = delete;
  TWatchLedger& operator=(const TWatchLedger&) = delete;

  // The ledger of a session's watch: a hidden file in the data folder named after the
  // session file, so two sessions watching one folder keep apart.
  static std::string PathFor(const std::string& dataFolder, const std::string& sessionFile);
  // Whether a file name is a ledger's (or its temporary copy's): the watch never imports it.
  static bool IsLedgerName(std::string_view fileName);

  const std::string& Path() const { return path_; }
  std::optional<TWatchOutcome> Find(const TWatchKey& key) const;
  // Adds the arrival and writes the whole ledger to a temporary file that then replaces the
  // ledger, so a crash leaves either the old ledger or the new one, never a part.
  void Record(const TWatchKey& key, TWatchOutcome outcome);

private:
  struct TEntry {
    TWatchKey key;
    TWatchOutcome outcome;
  };
  void Lock();
  void Load();
  void Save() const;

  std::string path_;
  int lockFd_ = -1;
  std::vector<TEntry> entries_;
};

}  // namespace pentra
