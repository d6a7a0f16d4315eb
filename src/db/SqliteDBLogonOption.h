#pragma once
// The logon options of an SQLite database file.
#include "db/LogonOption.h"

namespace pentra {

class TSqliteDBLogonOption : public TDBLogonOption {
public:
  std::string Database;  // full path of the database file

  // "Please choose Sqlite file." for an empty path, "File <path> does not exist." for a
  // missing file.
  bool Validate() override;
  // Database from "sqlite_database" (else "database"), Password from "sqlite_password"
  // (else "password"), UseUnicode from "sqlite_unicode" lower-cased ("False" when empty).
  void LoadFromCommandLine(const TNameValueList& parameters) override;
  // ' sqlite_database="..." sqlite_password="..." sqlite_unicode="..."'; nothing escaped.
  std::string GetCommandLineText() const override;
  void ReadFromConnection(const TSqliteConnection& connection) override;
  void ApplyToConnection(TSqliteConnection& connection) const override;
  std::string GetDBType() const override { return "Sqlite"; }
  // "Direct" = "True", "NativeDate" = "False": the linked-in engine, dates stored as text.
  void PrepareConnection(TSqliteConnection& connection) const override;

protected:
  void LoadKindValues(const TRegistryStore& store, std::string_view key) override;
  void SaveKindValues(TRegistryStore& store, std::string_view key) const override;
  void LoadKindValues(const TIniFile& ini, std::string_view section) override;
  void SaveKindValues(TIniFile& ini, std::string_view section) const override;
};

}  // namespace pentra
