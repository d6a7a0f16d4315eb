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

// The store as an INI file, one section per key path. Every read reads the file, every
// write or delete rewrites it at once, so stores on the same file see each other's values.
class TIniRegistryStore : public TRegistryStore {
public:
  explicit TIniRegistryStore(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }

  bool KeyExists(std::string_view key) const override { return Read().SectionExists(key); }
  bool ValueExists(std::string_view key, std::string_view name) const override { return Read().ValueExists(key, name); }
  std::string ReadString(std::string_view key, std::string_view name, std::string_view def) const override {
    return Read().ReadString(key, name, def);
  }
  int ReadInteger(std::string_view key, std::string_view name, int def) const override {
    return Read().ReadInteger(key, name, def);
  }
  bool ReadBool(std::string_view key, std::string_view name, bool def) const override {
    return Read().ReadBool(key, name, def);
  }
  std::vector<std::string> ValueNames(std::string_view key) const override { return Read().ReadSection(key); }
  void WriteString(std::string_view key, std::string_view name, std::string_view value) override {
    Edit([&](TIniFile& ini) { ini.WriteString(key, name, value); });
  }
  void WriteInteger(std::string_view key, std::string_view name, int value) override {
    Edit([&](TIniFile& ini) { ini.WriteInteger(key, name, value); });
  }
  void WriteBool(std::string_view key, std::string_view name, bool value) override {
    Edit([&](TIniFile& ini) { ini.WriteBool(key, name, value); });
  }
  void DeleteValue(std::string_view key, std::string_view name) override {
    Edit([&](TIniFile& ini) { ini.DeleteKey(key, name); });
  }
  void DeleteKey(std::string_view key) override {
    Edit([&](TIniFile& ini) { ini.EraseSection(key); });
  }

private:
  TIniFile Read() const { return TIniFile(path_, TIniFile::kLongValueLength); }
  template <class Change>
  void Edit(Change change) {
    TIniFile ini = Read();
    change(ini);
    ini.UpdateFile();
  }

  std::string path_;
};

// The store of the current user: $XDG_CONFIG_HOME/Corvanti/Pentravisor/registry.ini, its
// folder created when missing.
std::unique_ptr<TRegistryStore> CreateRegistryStore();

}  // namespace pentra
