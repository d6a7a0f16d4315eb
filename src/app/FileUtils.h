#pragma once
// File and folder helpers, the text-file encoding detection and the program's folders.
#include <string>
#include <string_view>

namespace pentra {

void CreateFolders(const std::string& path);  // raises "Cannot create \"" + path + "\""
// "UTF-8", "Unicode", "Unicode Big Endian" by byte-order mark or zero-byte pattern.
std::string DetectFileEncoding(const std::string& path);
std::string DetectEncoding(std::string_view firstBytes, size_t fileSize);
std::string BomName(std::string_view bom);  // "UTF-8", "Unicode", "Unicode Big Endian", "Ansi"
std::string TestWrite(const std::string& path);  // error text, empty on success
// Error text, empty when a new file can be created in path's folder. Nothing at path is
// opened or followed: a probe file of another name is created and removed.
std::string TestCreateBeside(const std::string& path);
void AppendLine(const std::string& path, std::string_view text);
// Error text when path names something a log cannot be written to line by line: anything
// but a regular file or a terminal (a FIFO without a reader would hold the run, a device
// would swallow the lines). Empty when it is one of those or does not exist yet.
std::string CheckLogTarget(const std::string& path);
std::string LoadText(const std::string& path);  // decoded to UTF-8 by byte-order mark
std::string FileVersion(const std::string& path);
// True when both names reach the same file: by device and inode when both exist, else by
// their canonical paths (a link, "..", a relative name all count as the same file).
bool IsSameFile(const std::string& a, const std::string& b);

// An empty file only its owner can read (mode 0600) in the temporary folder, its name
// ending in suffix; removed with the object.
class TPrivateTempFile {
public:
  explicit TPrivateTempFile(const std::string& suffix);
  ~TPrivateTempFile();
  TPrivateTempFile(const TPrivateTempFile&) = delete;
  TPrivateTempFile& operator=(const TPrivateTempFile&) = delete;
  const std::string& Path() const { return path_; }

private:
  std::string path_;
};

// $XDG_DATA_HOME/<name> (default ~/.local/share/<name>), created when missing.
std::string ApplicationDataFolder(const std::string& name = "Pentravisor");
// $XDG_DOCUMENTS_DIR (else ~/Documents) + "/Pentravisor", created when missing.
std::string DocumentsFolder();
// $XDG_CONFIG_HOME (default ~/.config).
std::string ConfigHome();

}  // namespace pentra
