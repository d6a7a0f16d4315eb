/*
 * File-system helpers cover folder creation, encoding detection from the first bytes, writability
 * probes, appending log lines, loading text as UTF-8, comparing the identity of two paths, and the
 * program's XDG folders. Folder paths resolve through EnvironmentFolder, which falls back on HOME,
 * then the password entry, then /tmp. Some helpers raise Error on failure. The Test and Check
 * helpers instead return an error text, which is empty on success.
 */
#include "app/FileUtils.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Error.h"
#include "app/Utf8.h"

namespace fs = std::filesystem;

namespace pentra {

namespace {

std::string HomeFolder() {
  // An empty HOME counts as unset.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "/tmp";
}

std::string EnvironmentFolder(const char* variable, const char* homeRelative) {
  // An empty variable also falls back, so XDG_CONFIG_HOME set to nothing gives $HOME/.config.
  if (const char* value = std::getenv(variable); value && *value) return value;
  return HomeFolder() + "/" + homeRelative;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Error("Cannot open file \"" + path + "\". " + std::strerror(errno));
  std::ostringstream content;
  content << in.rdbuf();
  return std::move(content).str();
}


}  // namespace

void CreateFolders(const std::string& path) {
  std::error_code error;
  fs::create_directories(path, error);
  // The is_directory check rejects a path that ends up as something other than a folder, even when
  // create_directories reported no error.
  if (error || !fs::is_directory(path, error)) throw Error("Cannot create \"" + path + "\"");
}

std::string DetectEncoding(std::string_view firstBytes, size_t fileSize) {
  // Past the bytes actually read, byteAt yields 0xFF, so a short read is never taken for a zero
  // byte.
  const auto byteAt = [&](size_t i) { return i < firstBytes.size() ? static_cast<unsigned char>(firstBytes[i]) : 0xFF; };
  // A mark is only tested when the file is long enough to hold it. A 2-byte file is checked for
  // the 2-byte marks only, and a 1-byte file for none.
  const size_t bomLength = fileSize >= 3 ? 3 : (fileSize == 2 ? 2 : 0);
  if (bomLength == 3 && byteAt(0) == 0xEF && byteAt(1) == 0xBB && byteAt(2) == 0xBF) return "UTF-8";
  if (bomLength >= 2 && byteAt(0) == 0xFE && byteAt(1) == 0xFF) return "Unicode Big Endian";
  if (bomLength >= 2 && byteAt(0) == 0xFF && byteAt(1) == 0xFE) return "Unicode";
  // Without a mark, zeros are read as 16-bit text of narrow characters: "A\0B\0" has zeros at
  // bytes 1 and 3 and gives "Unicode", while zeros at 0 and 2 give big endian.
  if (fileSize >= 4 && firstBytes.size() >= 4) {
    if (byteAt(0) == 0 && byteAt(2) == 0) return "Unicode Big Endian";
    if (byteAt(1) == 0 && byteAt(3) == 0) return "Unicode";
  }
  return "UTF-8";
}

std::string DetectFileEncoding(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Error("Cannot open file \"" + path + "\". " + std::strerror(errno));
  char bytes[4] = {};
  in.read(bytes, sizeof bytes);
  const auto read = static_cast<size_t>(in.gcount());
  std::error_code error;
  const auto size = fs::file_size(path, error);
  // When the size cannot be read, the number of bytes read is passed as the file size.
  return DetectEncoding(std::string_view(bytes, read), error ? read : static_cast<size_t>(size));
}

std::string BomName(std::string_view bom) {
  // Only an exact match of one of the three marks is named; any other sequence, longer ones
  // included, is "Ansi".
  if (bom == "\xEF\xBB\xBF") return "UTF-8";
  if (bom == "\xFF\xFE") return "Unicode";
  if (bom == "\xFE\xFF") return "Unicode Big Endian";
  return "Ansi";
}

// Creates or truncates the file and writes one line break to prove it is writable. The file is
// left in place afterwards.
std::string TestWrite(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return "Cannot create file \"" + path + "\". " + std::strerror(errno);
  const bool written = std::fputs("\n", file) >= 0;
  // errno is saved before fclose can change it, so a failed fputs reports its own cause.
  const int savedErrno = errno;
  if (std::fclose(file) != 0 || !written)
    return "Cannot write file \"" + path + "\". " + std::strerror(written ? errno : savedErrno);
  return "";
}

std::string TestCreateBeside(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  // A name with no folder part probes the current folder. mkstemp fills in the XXXXXX and refuses
  // an existing name, so nothing already there is touched.
  std::string probe = ((folder.empty() ? fs::path(".") : folder) / ".pentravisor-probe-XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return "Cannot create file \"" + path + "\". " + std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return "";
}

std::string CheckLogTarget(const std::string& path) {
  struct stat info {};
  // An empty path, a missing path or a regular file passes at once; only something else that
  // exists is inspected.
  if (path.empty() || ::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return "";
  bool terminal = false;
  if (S_ISCHR(info.st_mode)) {
    // The file is opened non-blocking and without becoming the controlling terminal, only to ask
    // isatty. The descriptor is closed right after.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    terminal = fd >= 0 && ::isatty(fd);
    if (fd >= 0) ::close(fd);
  }
  return terminal ? "" : "The log file is neither a regular file nor a terminal: " + path;
}

void AppendLine(const std::string& path, std::string_view text) {
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (!file) throw Error("Cannot open file \"" + path + "\". " + std::strerror(errno));
  // The text and the trailing newline must both be written in full. fclose is checked as well,
  // because buffered data is flushed there.
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fputc('\n', file) != EOF;
  if (std::fclose(file) != 0 || !written) throw Error("Cannot write file \"" + path + "\"");
}

std::string LoadText(const std::string& path) {
  const std::string bytes = ReadAll(path);
  const std::string_view view = bytes;
  // The mark picks the decoding: the UTF-8 mark is stripped, the two 16-bit marks choose little-
  // or big-endian conversion, and text without a mark is returned byte for byte.
  if (view.starts_with("\xEF\xBB\xBF")) return std::string(view.substr(3));
  if (view.starts_with("\xFF\xFE")) return Utf16ToUtf8(view.substr(2), false);
  if (view.starts_with("\xFE\xFF")) return Utf16ToUtf8(view.substr(2), true);
  return bytes;
}

std::string FileVersion(const std::string& path) {
  // Linux executables carry no version resource; the running program knows its own version.
  std::error_code error;
  // Only the running program's own file gets a version: PENTRA_VERSION with ".0" added. Any other
  // path, or a failed comparison, gives x.x.x.x.
  if (fs::equivalent(path, "/proc/self/exe", error)) return std::string(PENTRA_VERSION) + ".0";
  return "x.x.x.x";
}

std::string ApplicationDataFolder(const std::string& name) {
  const std::string folder = EnvironmentFolder("XDG_DATA_HOME", ".local/share") + "/" + name;
  CreateFolders(folder);
  return folder;
}

std::string DocumentsFolder() {
  const std::string folder = EnvironmentFolder("XDG_DOCUMENTS_DIR", "Documents") + "/Pentravisor";
  CreateFolders(folder);
  return folder;
}

std::string ConfigHome() { return EnvironmentFolder("XDG_CONFIG_HOME", ".config"); }

bool IsSameFile(const std::string& a, const std::string& b) {
  // An empty name never matches, not even another empty name.
  if (a.empty() || b.empty()) return false;
  struct stat first {}, second {};
  if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0) {
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  }
  std::error_code ignored;
  // When either stat fails, the paths are compared after resolving the parts that exist, so a file
  // not created yet can still match its other spelling.
  return fs::weakly_canonical(a, ignored) == fs::weakly_canonical(b, ignored);
}

TPrivateTempFile::TPrivateTempFile(const std::string& suffix) {
  std::string pattern = (fs::temp_directory_path() / "pentravisor-XXXXXX").string() + suffix;
  // mkstemps leaves the last suffix-length characters alone and fills in the XXXXXX before them.
  // Only the name is kept, so the descriptor is closed at once.
  const int fd = mkstemps(pattern.data(), static_cast<int>(suffix.size()));  // mode 0600
  if (fd < 0) throw Error("Cannot create a temporary file in \"" + fs::temp_directory_path().string() + "\": " + std::strerror(errno));
  close(fd);
  path_ = std::move(pattern);
}

TPrivateTempFile::~TPrivateTempFile() {
  std::error_code ignored;
  // Removal errors are ignored, so the destructor does not throw.
  fs::remove(path_, ignored);
}

}  // namespace pentra
