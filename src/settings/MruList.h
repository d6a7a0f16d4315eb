#pragma once
// A most-recently-used list of file names kept under a key of the user's settings store:
// at most ten names, newest first; adding a name already there moves it to the front.
#include <string>
#include <vector>

namespace pentra {

class TRegistryStore;

class TMruList {
public:
  static constexpr size_t kMaxItems = 10;
  // The key below the program's key, e.g. "SessionList".
  static constexpr const char* kProgramKey = "Software\\Corvanti\\Pentravisor\\";

  TMruList(TRegistryStore& store, std::string listName);

  void Add(const std::string& fileName);
  std::vector<std::string> Items() const;
  const std::string& Key() const { return key_; }

private:
  TRegistryStore& store_;  // not owned
  std::string key_;
};

}  // namespace pentra
