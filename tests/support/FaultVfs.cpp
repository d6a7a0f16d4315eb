/*
 * Puts a fault-injecting VFS in front of SQLite's default one. Each file it opens is a ShimFile
 * header with the default VFS's own file stored right behind it. Open opens that inner file
 * through the default VFS, and every file and VFS call is then passed on to it. Only Write, Sync
 * and Sleep consult the owning FaultVfs: Write charges file growth against the byte budget set by
 * FillDisk, Sync counts down the syncs left before failing as set by FailSyncs, and Sleep only
 * adds up the time. Heal switches both faults off, and the destructor makes the wrapped VFS the
 * default again.
 */
#include "FaultVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

namespace pentra::testing {

namespace {

// The shim's file: its own methods first, then the default VFS's file right behind it.
struct ShimFile {
  // Must stay the first member, because SQLite passes the shim's sqlite3_file pointer and Shim
  // casts it straight to ShimFile.
  sqlite3_file base;
  FaultVfs* owner;
  // The default VFS's file occupies the bytes right after this struct; they exist because the
  // shim's szOsFile is sizeof(ShimFile) plus the default's szOsFile.
  sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

ShimFile* Shim(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file); }

}  // namespace

// The calls SQLite makes; they reach the fault state of the owner.
struct FaultVfsCalls {
  static FaultVfs& Owner(sqlite3_vfs* vfs) { return *static_cast<FaultVfs*>(vfs->pAppData); }

  static int Close(sqlite3_file* file) {
    sqlite3_file* real = Shim(file)->Real();
    // The inner file's methods stay null when its own open did not set them, and then there is
    // nothing to close.
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
  }
  static int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    sqlite3_file* real = Shim(file)->Real();
    return real->pMethods->xRead(real, buffer, amount, offset);
  }
  static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    FaultVfs& owner = *Shim(file)->owner;
    sqlite3_file* real = Shim(file)->Real();
    if (owner.diskFull_) {
      sqlite3_int64 size = 0;
      // A failed size lookup is returned as the write's result.
      if (const int rc = real->pMethods->xFileSize(real, &size); rc != SQLITE_OK) return rc;
      // Worked example: a 4096-byte file written with 1024 bytes at offset 4096 grows by 1024.
      // With 1000 spare bytes the write fails, and with 2048 it succeeds and leaves 1024. A write
      // inside the file's present size has growth of zero or less and costs nothing. The budget is
      // shared by every file the shim opened.
      const int64_t growth = offset + amount - size;
      if (growth > 0) {
        if (growth > owner.spareBytes_) {
          // The refused write is counted for FailedCalls, and nothing reaches the inner file.
          ++owner.failedCalls_;
          return owner.fullCode_;
        }
        owner.spareBytes_ -= growth;
      }
    }
    return real->pMethods->xWrite(real, data, amount, offset);
  }
  static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    sqlite3_file* real = Shim(file)->Real();
    return real->pMethods->xTruncate(real, size);
  }
  static int Sync(sqlite3_file* file, int flags) {
    FaultVfs& owner = *Shim(file)->owner;
    if (owner.failSyncs_) {
      // With FailSyncs(code, 2) the first two syncs pass and bring the count to zero, and every
      // sync after that fails until Heal.
      if (owner.syncsToSkip_ == 0) {
        ++owner.failedCalls_;
        return owner.syncCode_;
      }
      --owner.syncsToSkip_;
    }
    sqlite3_file* real = Shim(file)->Real();
    return real->pMethods->xSync(real, flags);
  }
  static int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    sqlite3_file* real = Shim(file)->Real();
    return real->pMethods->xFileSize(real, size);
  }
  static int Lock(sqlite3_file* file, int level) {
    sqlite3_file* real = Shim(file)->Real();
    return real->pMethods->xLock(real, level);
  }
  static int Unlock(sqlite3_file* file, int level) {
    sqlite3_file* real = Shim(file)->Real();
    return real->pMethods->xUnlock(real, level);
  }
  static int CheckReservedLock(sqlite3_file* file, int* reserved) {
    sqlite3_file* real = Shim(file)->Real();
    return real->pMethods->xCheckReservedLock(real, reserved);
  }
  static int FileControl(sqlite3_file* file, int op, void* argument) {
    sqlite3_file* real = Shim(file)->Real();
    return real->pMethods->xFileControl(real, op, argument);
  }
  static int SectorSize(sqlite3_file* file) {
    sqlite3_file* real = Shim(file)->Real();
    return real->pMethods->xSectorSize(real);
  }
  static int DeviceCharacteristics(sqlite3_file* file) {
    sqlite3_file* real = Shim(file)->Real();
    return real->pMethods->xDeviceCharacteristics(real);
  }

  // Version 1 only: no shared memory and no memory mapping, so the database keeps its
  // rollback journal and every page goes through Write.
  static constexpr sqlite3_io_methods kMethods = {
      1,    Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl, SectorSize,
      DeviceCharacteristics};

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    FaultVfs& owner = Owner(vfs);
    ShimFile* shim = Shim(file);
    // The shim's methods are set only after the inner open succeeds, and the inner file is zeroed
    // first, so its pMethods stays null unless its own open sets it.
    shim->base.pMethods = nullptr;
    shim->owner = &owner;
    sqlite3_file* real = shim->Real();
    std::memset(real, 0, static_cast<size_t>(owner.real_->szOsFile));
    const int rc = owner.real_->xOpen(owner.real_, name, real, flags, outFlags);
    if (rc == SQLITE_OK) shim->base.pMethods = &kMethods;
    return rc;
  }
  static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    return Owner(vfs).real_->xDelete(Owner(vfs).real_, name, syncDir);
  }
  static int Access(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
    return Owner(vfs).real_->xAccess(Owner(vfs).real_, name, flags, result);
  }
  static int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return Owner(vfs).real_->xFullPathname(Owner(vfs).real_, name, size, out);
  }
  static void* DlOpen(sqlite3_vfs* vfs, const char* name) { return Owner(vfs).real_->xDlOpen(Owner(vfs).real_, name); }
  static void DlError(sqlite3_vfs* vfs, int size, char* out) { Owner(vfs).real_->xDlError(Owner(vfs).real_, size, out); }
  static void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return Owner(vfs).real_->xDlSym(Owner(vfs).real_, handle, symbol);
  }
  static void DlClose(sqlite3_vfs* vfs, void* handle) { Owner(vfs).real_->xDlClose(Owner(vfs).real_, handle); }
  static int Randomness(sqlite3_vfs* vfs, int size, char* out) {
    return Owner(vfs).real_->xRandomness(Owner(vfs).real_, size, out);
  }
  static int Sleep(sqlite3_vfs* vfs, int microseconds) {
    // Nothing waits: the requested time is added up and reported back as slept.
    Owner(vfs).sleptMicroseconds_ += microseconds;
    return microseconds;
  }
  static int CurrentTime(sqlite3_vfs* vfs, double* now) {
    return Owner(vfs).real_->xCurrentTime(Owner(vfs).real_, now);
  }
  static int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
    return Owner(vfs).real_->xGetLastError(Owner(vfs).real_, size, out);
  }
  static int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
    return Owner(vfs).real_->xCurrentTimeInt64(Owner(vfs).real_, now);
  }
};

FaultVfs::FaultVfs() : real_(sqlite3_vfs_find(nullptr)) {
  if (!real_) throw std::runtime_error("no default VFS");
  vfs_ = new sqlite3_vfs{};
  // Version 2 makes SQLite use the members up to xCurrentTimeInt64 and none of the version-3
  // system-call members, which stay zero.
  vfs_->iVersion = 2;
  vfs_->szOsFile = static_cast<int>(sizeof(ShimFile)) + real_->szOsFile;
  vfs_->mxPathname = real_->mxPathname;
  vfs_->zName = "pentra-fault";
  // pAppData is how Owner finds this object from each call.
  vfs_->pAppData = this;
  vfs_->xOpen = FaultVfsCalls::Open;
  vfs_->xDelete = FaultVfsCalls::Delete;
  vfs_->xAccess = FaultVfsCalls::Access;
  vfs_->xFullPathname = FaultVfsCalls::FullPathname;
  vfs_->xDlOpen = FaultVfsCalls::DlOpen;
  vfs_->xDlError = FaultVfsCalls::DlError;
  vfs_->xDlSym = FaultVfsCalls::DlSym;
  vfs_->xDlClose = FaultVfsCalls::DlClose;
  vfs_->xRandomness = FaultVfsCalls::Randomness;
  vfs_->xSleep = FaultVfsCalls::Sleep;
  vfs_->xCurrentTime = FaultVfsCalls::CurrentTime;
  vfs_->xGetLastError = FaultVfsCalls::GetLastError;
  vfs_->xCurrentTimeInt64 = FaultVfsCalls::CurrentTimeInt64;
  // Registered as the default, so a connection opened from now on without naming a VFS goes
  // through the shim.
  sqlite3_vfs_register(vfs_, 1);
}

FaultVfs::~FaultVfs() {
  // The next default is the first VFS in the list, the one this shim stood in front of.
  sqlite3_vfs_unregister(vfs_);
  // Registering the already-registered default again with makeDflt set makes it the default once
  // more.
  sqlite3_vfs_register(real_, 1);
  delete vfs_;
}

void FaultVfs::FillDisk(int64_t spareBytes, int code) {
  diskFull_ = true;
  spareBytes_ = spareBytes;
  fullCode_ = code;
}

void FaultVfs::FailSyncs(int code, int skip) {
  failSyncs_ = true;
  syncsToSkip_ = skip;
  syncCode_ = code;
}

// Only the switches are cleared. The remaining budget, the skip count and the FailedCalls and
// sleep totals keep their values until FillDisk or FailSyncs set them anew.
void FaultVfs::Heal() {
  diskFull_ = false;
  failSyncs_ = false;
}

}  // namespace pentra::testing
