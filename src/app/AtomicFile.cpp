#include "app/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/Error.h"

namespace pentra {

namespace {

TAtomicWriteProbe& Probe() {
  static TAtomicWriteProbe probe;
  return probe;
}

// 0 when the step may run, else the error it fails with.
int Injected(const std::string& path, TAtomicWriteStep step) { return Probe() ? Probe()(path, step) : 0; }

// The permissions a new file gets from the process's file mode mask.
mode_t NewFileMode() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("Umask:")) return 0666 & ~static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
  }
  return 0644;
}

// 0, or the error of the first write that fails.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

int SyscallError(int result) { return result == 0 ? 0 : errno; }

// The renamed file's folder entry reaches the disk too. The file is already the new one, so
// a folder that cannot be synced is no failed write.
void SyncFolder(const std::string& path) {
  if (Injected(path, TAtomicWriteStep::SyncFolder) != 0) return;
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

[[noreturn]] void Fail(const std::string& path, int error) {
  throw Error("Cannot write file \"" + path + "\": " + std::strerror(error));
}

}  // namespace

void SetAtomicWriteProbe(TAtomicWriteProbe probe) { Probe() = std::move(probe); }

void ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
  std::string temporary = path + ".XXXXXX.tmp";
  int error = Injected(path, TAtomicWriteStep::Create);
  const int fd = error ? -1 : ::mkstemps(temporary.data(), 4);  // mode 0600
  if (fd < 0) Fail(path, error ? error : errno);
  struct stat existing {};
  ::fchmod(fd, ::stat(path.c_str(), &existing) == 0 ? existing.st_mode & 07777 : NewFileMode());
  if (!error) error = Injected(path, TAtomicWriteStep::Write);
  if (!error) error = WriteAll(fd, bytes);
  if (!error) error = Injected(path, TAtomicWriteStep::Sync);
  if (!error) error = SyscallError(::fsync(fd));
  if (const int closed = SyscallError(::close(fd)); !error) error = closed;
  if (!error) error = Injected(path, TAtomicWriteStep::Rename);
  if (!error) error = SyscallError(std::rename(temporary.c_str(), path.c_str()));
  if (error) {
    std::remove(temporary.c_str());
    Fail(path, error);
  }
  SyncFolder(path);
}

}  // namespace pentra
