#pragma once
// Turns a folder, a file mask and a recursion flag into the ordered list of files of an
// N To 1 import. Names are taken in sorted order within each folder, so that every scan of
// an unchanged folder gives the same items in the same order. Links are followed, but every
// folder and every file is taken once, at the first name that reaches it.
#include <sys/types.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pentra {

class TFolderScanner {
public:
  // folder: the folder to scan; a "/" is added when it has none at its end.
  void Scan(const std::string& folder, const std::string& mask, bool recursive);
  void Reset();

  int Count() const { return count_; }
  // The first file found whose size is not 0 (empty when none).
  const std::string& FirstFile() const { return firstFile_; }
  const std::vector<std::string>& Files() const { return files_; }
  // Whether a file of that name (without folder) is one the last scan's mask takes.
  bool Accepts(const std::string& name) const;

private:
  void ScanFolder(const std::string& folder, std::vector<std::string>& visited,
                  std::set<std::pair<dev_t, ino_t>>& seenFiles);

  std::string folder_;
  std::string mask_;
  bool recursive_ = false;
  int count_ = 0;
  std::string firstFile_;
  std::vector<std::string> files_;
};

}  // namespace pentra
