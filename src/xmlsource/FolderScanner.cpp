#include "xmlsource/FolderScanner.h"

#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace pentra {

namespace fs = std::filesystem;

namespace {

std::string WithSlash(const std::string& folder) {
  return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}

// The part of a name from its last "." (empty when it has none).
std::string ExtensionOf(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? "" : name.substr(dot);
}

struct TEntries {
  std::vector<std::string> files;
  std::vector<std::string> folders;
};

// The names in a folder, sorted; entries that cannot be read are passed over.
TEntries ListFolder(const std::string& folder) {
  TEntries entries;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    const std::string name = it->path().filename().string();
    if (it->is_directory(typeError)) {
      entries.folders.push_back(name);
    } else if (!typeError) {
      entries.files.push_back(name);
    }
  }
  std::sort(entries.files.begin(), entries.files.end());
  std::sort(entries.folders.begin(), entries.folders.end());
  return entries;
}

}  // namespace

void TFolderScanner::Reset() {
  count_ = 0;
  firstFile_.clear();
  files_.clear();
}

void TFolderScanner::Scan(const std::string& folder, const std::string& mask, bool recursive) {
  Reset();
  folder_ = WithSlash(folder);
  mask_ = mask;
  recursive_ = recursive;
  std::vector<std::string> visited;
  std::set<std::pair<dev_t, ino_t>> seenFiles;
  ScanFolder(folder_, visited, seenFiles);
}

// Listing follows the mask ignoring case, as folder listings by mask do; "*.*" lists every
// file. The extension test afterwards is exact: the mask's extension must equal the
// file's, unless it is ".*"; a mask without extension takes only files without one.
bool TFolderScanner::Accepts(const std::string& name) const {
  if (name.find("DS_Store") != std::string::npos) return false;
  const std::string maskExt = ExtensionOf(mask_);
  if (mask_ != "*.*" && fnmatch(mask_.c_str(), name.c_str(), FNM_CASEFOLD) != 0) return false;
  return maskExt == ".*" || ExtensionOf(name) == maskExt;
}

void TFolderScanner::ScanFolder(const std::string& folder, std::vector<std::string>& visited,
                                std::set<std::pair<dev_t, ino_t>>& seenFiles) {
  // A folder reached twice through links is scanned once, so a link cycle cannot loop.
  std::error_code ec;
  const std::string canonical = fs::canonical(folder, ec).string();
  if (ec || std::find(visited.begin(), visited.end(), canonical) != visited.end()) return;
  visited.push_back(canonical);

  const TEntries entries = ListFolder(folder);
  for (const std::string& name : entries.files) {
    if (!Accepts(name)) continue;
    const std::string path = folder + name;
    // A file reached again through a link is the same file: it is imported once.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !seenFiles.insert({info.st_dev, info.st_ino}).second) continue;
    ++count_;
    files_.push_back(path);
    if (firstFile_.empty()) {
      std::error_code sizeError;
      const auto size = fs::file_size(path, sizeError);
      if (!sizeError && size != 0) firstFile_ = path;
    }
  }
  if (!recursive_) return;
  for (const std::string& name : entries.folders) ScanFolder(folder + name + "/", visited, seenFiles);
}

}  // namespace pentra
