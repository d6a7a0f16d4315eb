#pragma once
// The user's settings store, addressed like the Windows registry under the current user:
// a key path such as "Software\Corvanti\Pentravisor\SessionList" and value names in it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/IniFile.h"

namespace pentra {

class TRegistryStore {
public:
  virtual ~TRegistryStore() = default;
  virtual bool KeyExists(std::string_view key) const = 0;
  virtual bool ValueExists(std::string_view key, std::string_view name) const = 0;
  virtual std::string ReadString(std::string_view key, std::string_view name, std::string_view def = "") const = 0;
  virtual int ReadInteger(std::string_view key, std::string_view name, int def = 0) const = 0;
  virtual bool ReadBool(std::string_view key, std::string_view name, bool def = false) const = 0;
  virtual std::vector<std::string> ValueNames(std::string_view key) const = 0;
  virtual void WriteString(std::string_view key, std::string_view name, std::string_view value) = 0;
  virtual void WriteInteger(std::string_view key, std::string_view name, int value) = 0;
  virtual void WriteBool(std::string_view key, std::string_view name, bool value) = 0;
  virtual void DeleteValue(std::string_view key, std::string_view name) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
};

// The store as an INI file, one section per key path.
class TIniRegistryStore : public TRegistryStore {
public:
  explicit TIniRegistryStore(std::string path) : ini_(std::move(path), TIniFile::kLongValueLength) {}

  const std::string& Path() const { return ini_.Path(); }

  bool KeyExists(std::string_view key) const override { return ini_.SectionExists(key); }
  bool ValueExists(std::string_view key, std::string_view name) const override { return ini_.ValueExists(key, name); }
  std::string ReadString(std::string_view key, std::string_view name, std::string_view def) const override {
    return ini_.ReadString(key, name, def);
  }
  int ReadInteger(std::string_view key, std::string_view name, int def) const override {
    return ini_.ReadInteger(key, name, def);
  }
  bool ReadBool(std::string_view key, std::string_view name, bool def) const override {
    return ini_.ReadBool(key, name, def);
  }
  std::vector<std::string> ValueNames(std::string_view key) const override { return ini_.ReadSection(key); }
  void WriteString(std::string_view key, std::string_view name, std::string_view value) override {
    ini_.WriteString(key, name, value);
  }
  void WriteInteger(std::string_view key, std::string_view name, int value) override {
    ini_.WriteInteger(key, name, value);
  }
  void WriteBool(std::string_view key, std::string_view name, bool value) override {
    ini_.WriteBool(key, name, value);
  }
  void DeleteValue(std::string_view key, std::string_view name) override { ini_.DeleteKey(key, name); }
  void DeleteKey(std::string_view key) override { ini_.EraseSection(key); }

private:
  TIniFile ini_;
};

// The store of the current user: $XDG_CONFIG_HOME/Corvanti/Pentravisor/registry.ini, its
// folder created when missing.
std::unique_ptr<TRegistryStore> CreateRegistryStore();

}  // namespace pentra
