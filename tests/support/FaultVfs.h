#pragma once
// A VFS that passes every call on to the system's default one and fails the calls it is
// told to, the way SQLite's own I/O-error tests make the engine fail for real. While it
// lives it is the process's default VFS, so every connection opened meanwhile (the
// program's and the test's own) goes through it.
//
// Nothing fails until asked: a test arms a fault at the moment it chooses, for example
// from the row loop's progress hook at a given row.
#include <sqlite3.h>

#include <cstdint>

namespace pentra::testing {

class FaultVfs {
public:
  FaultVfs();
  ~FaultVfs();
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  // From now on files grow by at most spareBytes more in all; a write beyond a file's end
  // after that fails with `code` (SQLITE_FULL: the disk is full). Writes inside a file's
  // present size still succeed, as they do on a full disk.
  void FillDisk(int64_t spareBytes = 0, int code = SQLITE_FULL);
  // From now on, after `skip` more syncs succeed, every sync fails with `code`.
  void FailSyncs(int code, int skip = 0);
  // Ends every fault.
  void Heal();

  // Sleeps are counted, not slept: a busy timeout runs out at once, and the test can see
  // how long the program would have waited in all.
  int64_t RequestedSleepMs() const { return sleptMicroseconds_ / 1000; }
  int FailedCalls() const { return failedCalls_; }

private:
  friend struct FaultVfsCalls;

  sqlite3_vfs* vfs_;            // this shim, registered as the default
  sqlite3_vfs* real_;           // the default it passes calls to
  bool diskFull_ = false;
  int64_t spareBytes_ = 0;
  int fullCode_ = 0;
  bool failSyncs_ = false;
  int syncsToSkip_ = 0;
  int syncCode_ = 0;
  int64_t sleptMicroseconds_ = 0;
  int failedCalls_ = 0;
};

}  // namespace pentra::testing
