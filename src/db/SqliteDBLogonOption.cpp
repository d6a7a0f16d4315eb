#include "db/SqliteDBLogonOption.h"

#include <filesystem>

#include "app/IniFile.h"
#include "app/RegistryStore.h"
#include "app/TextUtils.h"
#include "db/SqliteConnection.h"

namespace pentra {

namespace {

std::string FirstGiven(const TNameValueList& parameters, std::string_view name, std::string_view fallback) {
  const std::string value = Trim(parameters.Value(name));
  return value.empty() ? Trim(parameters.Value(fallback)) : value;
}

}  // namespace

bool TSqliteDBLogonOption::Validate() {
  if (Database.empty())
    ErrorMessage = "Please choose Sqlite file.";
  else if (!std::filesystem::exists(Database))
    ErrorMessage = "File " + Database + " does not exist.";
  else
    ErrorMessage.clear();
  return ErrorMessage.empty();
}

void TSqliteDBLogonOption::LoadFromCommandLine(const TNameValueList& parameters) {
  Database = FirstGiven(parameters, "sqlite_database", "database");
  Password = FirstGiven(parameters, "sqlite_password", "password");
  const std::string unicode = ToLowerAscii(Trim(parameters.Value("sqlite_unicode")));
  UseUnicode = unicode.empty() ? "False" : unicode;
}

std::string TSqliteDBLogonOption::GetCommandLineText() const {
  return " sqlite_database=\"" + Database + "\" sqlite_password=\"" + Password + "\" sqlite_unicode=\"" +
         UseUnicode + "\"";
}

void TSqliteDBLogonOption::ReadFromConnection(const TSqliteConnection& connection) {
  Database = connection.Database();
  Password = connection.Password();
  UseUnicode = connection.SpecificOption("UseUnicode");
}

void TSqliteDBLogonOption::ApplyToConnection(TSqliteConnection& connection) const {
  connection.SetDatabase(Database);
  connection.SetPassword(Password);
  connection.SetSpecificOption("UseUnicode", UseUnicode);
}

void TSqliteDBLogonOption::PrepareConnection(TSqliteConnection& connection) const {
  connection.SetSpecificOption("Direct", "True");
  connection.SetSpecificOption("NativeDate", "False");
}

void TSqliteDBLogonOption::LoadKindValues(const TRegistryStore& store, std::string_view key) {
  Database = store.ReadString(key, "Database", "");
}

void TSqliteDBLogonOption::SaveKindValues(TRegistryStore& store, std::string_view key) const {
  store.WriteString(key, "Database", Database);
}

void TSqliteDBLogonOption::LoadKindValues(const TIniFile& ini, std::string_view section) {
  Database = ini.ReadString(section, "Database", "");
}

void TSqliteDBLogonOption::SaveKindValues(TIniFile& ini, std::string_view section) const {
  ini.WriteString(section, "Database", Database);
}

}  // namespace pentra
