#pragma once
// Watches the data folder of an N To 1 import (inotify) and hands out its files one by one
// once each is complete: closed after writing or moved in, or, for a file still open or
// found already there, unchanged in size and write time for the settle time. The files
// found at the start come first, then new ones as they come, each arrival once.
#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "xmlsource/FileStamp.h"
#include "xmlsource/FolderScanner.h"

namespace pentra {

struct TWatchSettings {
  std::string folder;
  std::string mask;  // as the folder page takes it
  bool recursive = false;
  std::chrono::milliseconds settle{};
};

class TFolderWatch {
public:
  // Raises when the folder cannot be watched.
  explicit TFolderWatch(TWatchSettings settings);
  ~TFolderWatch();
  TFolderWatch(const TFolderWatch&) = delete;
  TFolderWatch& operator=(const TFolderWatch&) = delete;

  // The next complete file; empty as soon as stopFd is readable. Raises when the data
  // folder itself goes away.
  std::string NextFile(int stopFd);

private:
  struct TCandidate {
    TFileStamp stamp;
    std::chrono::steady_clock::time_point since;
    bool closed = false;  // written and closed, or moved in: complete now
  };

  // Watches the folder (and, when recursive, the folders below it) and takes the files
  // that are there as candidates; answers the folder's watch descriptor.
  int AddFolder(const std::string& folder);
  void ReadEvents();
  void Note(const std::string& path, bool closed);
  std::optional<std::string> TakeReady();
  // How long poll waits: not at all for a closed candidate, a part of the settle time for
  // an open one, without end for none.
  int PollTimeoutMs() const;

  TWatchSettings settings_;
  TFolderScanner scanner_;  // its mask decides which names count
  int fd_ = -1;
  int rootWatch_ = -1;
  std::map<int, std::string> folders_;  // watch descriptor -> folder ending in "/"
  std::map<std::string, TCandidate> candidates_;
};

}  // namespace pentra
