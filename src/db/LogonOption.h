#pragma once
// The logon options of a database: how the database is opened, and their three stores (a
// section of an INI file, an entry of the registry list of recent logons, a command line).
// Stored passwords are enciphered; files holding them are written readable by the owner only.
#include <string>
#include <string_view>

#include "app/Object.h"
#include "db/NameValueList.h"

namespace pentra {

class TIniFile;
class TRegistryStore;
class TSqliteConnection;

struct TSSHConnectionOption {
  std::string Host;
  int Port = 22;
  std::string User;
  bool SavePassword = false;
  bool PasswordEncrypted = false;
  std::string Password;
};

class TLogonOption : public TObject {
public:
  std::string Password;
  bool SavePassword = false;
  bool PasswordEncrypted = false;
  std::string ErrorMessage;
  std::string UseUnicode = "True";  // "True"/"False"; other stores may hold "true", "0", ...

  // UseUnicode read as a flag (false for an unreadable text).
  bool UseUnicodeFlag() const;
};

class TDBLogonOption : public TLogonOption {
public:
  bool UseSSH = false;
  TSSHConnectionOption SSHOptions;

  // "Software\Corvanti\" + kind + "List".
  virtual std::string GetRegistryListKey() const;
  virtual bool Validate() = 0;
  void LoadFromRegistry(const TRegistryStore& store, std::string_view entryName);
  void SaveToRegistry(TRegistryStore& store, std::string_view entryName) const;
  void LoadFromIni(const std::string& fileName, std::string_view section);
  // Without passwords the section records how to reach the database and no password: a
  // session saved for a later run keeps a password only when the user asks for it.
  // The file is written once.
  void SaveToIni(const std::string& fileName, std::string_view section, bool withPasswords = true) const;
  // Into a document that is written later, with whatever else goes into its file.
  void SaveToIni(TIniFile& ini, std::string_view section, bool withPasswords) const;
  virtual std::string GetDBTypeCaption() const { return GetDBType(); }
  virtual void LoadFromCommandLine(const TNameValueList& parameters) = 0;
  virtual std::string GetCommandLineText() const = 0;
  // "DBType: Sqlite, UseSSH: 0, UseUnicode: True".
  virtual std::string GetDescription() const;
  virtual void ReadFromConnection(const TSqliteConnection& connection) = 0;
  virtual void ApplyToConnection(TSqliteConnection& connection) const = 0;
  virtual std::string GetDBType() const = 0;
  virtual void PrepareConnection(TSqliteConnection& connection) const {}
  virtual void AfterConnect(TSqliteConnection& connection) const {}
  virtual std::string GetConnectionCaption(const TSqliteConnection& connection) const;

  // The values of the kind, after the common ones, in both stores.
  virtual void LoadKindValues(const TRegistryStore& store, std::string_view key) = 0;
  virtual void SaveKindValues(TRegistryStore& store, std::string_view key) const = 0;
  virtual void LoadKindValues(const TIniFile& ini, std::string_view section) = 0;
  virtual void SaveKindValues(TIniFile& ini, std::string_view section) const = 0;

  // The registry key of one entry: the list key and the caption with "\" written "//".
  std::string GetRegistryEntryKey(std::string_view entryName) const;
};

}  // namespace pentra
