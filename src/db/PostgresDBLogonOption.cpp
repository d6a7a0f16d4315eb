#include "db/PostgresDBLogonOption.h"

#include <algorithm>
#include <regex>

#include "app/Error.h"
#include "app/IniFile.h"
#include "app/RegistryStore.h"
#include "app/TextUtils.h"

namespace pentra {

namespace {

// The values of the kind, by their name in the stores and on the command line.
struct TKindValue {
  const char* storeName;
  const char* parameter;
  std::string TPostgresDBLogonOption::*field;
};

constexpr TKindValue kKindValues[] = {
    {"Uri", "pg_uri", &TPostgresDBLogonOption::Uri},
    {"Host", "pg_host", &TPostgresDBLogonOption::Host},
    {"Port", "pg_port", &TPostgresDBLogonOption::Port},
    {"Database", "pg_database", &TPostgresDBLogonOption::Database},
    {"User", "pg_user", &TPostgresDBLogonOption::User},
    {"SSLMode", "pg_sslmode", &TPostgresDBLogonOption::SSLMode},
};

bool IsPort(std::string_view port) {
  return !port.empty() && port.size() <= 5 && std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         std::stoi(std::string(port)) > 0 && std::stoi(std::string(port)) < 65536;
}

bool IsConnectionUri(std::string_view uri) {
  return uri.rfind("postgresql://", 0) == 0 || uri.rfind("postgres://", 0) == 0;
}

// "postgresql://user:secret@host/db" or "... password=secret ...".
bool UriHoldsPassword(std::string_view uri) {
  static const std::regex inUserInfo(R"(^postgres(ql)?://[^/@]*:[^/@]*@)");
  static const std::regex asKeyword(R"((^|[\s?&])password\s*=)");
  const std::string text(uri);
  return std::regex_search(text, inUserInfo) || std::regex_search(text, asKeyword);
}

}  // namespace

bool TPostgresDBLogonOption::Validate() {
  const std::string uri = Trim(Uri);
  if (uri.empty() && Trim(Database).empty())
    ErrorMessage = "Please give the database of the PostgreSQL server, or a connection URI.";
  else if (!uri.empty() && !IsConnectionUri(uri) && uri.find('=') == std::string::npos)
    ErrorMessage = "The connection URI " + uri + " does not start with postgresql:// (nor is it key=value text).";
  else if (UriHoldsPassword(uri))
    ErrorMessage = "The connection URI holds a password: give the password in its own field, which is stored enciphered.";
  else if (!Trim(Port).empty() && !IsPort(Trim(Port)))
    ErrorMessage = "The port " + Port + " is not a number from 1 to 65535.";
  else
    ErrorMessage.clear();
  return ErrorMessage.empty();
}

void TPostgresDBLogonOption::LoadFromCommandLine(const TNameValueList& parameters) {
  for (const char* name : {"pg_password", "password"})
    if (parameters.Contains(name))
      throw Error(std::string(name) +
                  "= is not taken: other users can read a command line. Give the PostgreSQL password in the "
                  "session file or in the PGPASSWORD environment variable.");
  for (const TKindValue& value : kKindValues) this->*value.field = Trim(parameters.Value(value.parameter));
  if (Database.empty()) Database = Trim(parameters.Value("database"));
  Password.clear();
}

std::string TPostgresDBLogonOption::GetCommandLineText() const {
  std::string text;
  for (const TKindValue& value : kKindValues)
    if (!(this->*value.field).empty()) text += " " + std::string(value.parameter) + "=\"" + this->*value.field + "\"";
  return text;
}

std::string TPostgresDBLogonOption::GetDescription() const {
  return "DBType: " + GetDBType() + ", Server: " + (Host.empty() ? "localhost" : Host) + ":" +
         (Port.empty() ? "5432" : Port) + ", Database: " + Database + ", User: " + User;
}

TPostgresServer TPostgresDBLogonOption::Server() const {
  return {Trim(Uri), Trim(Host), Trim(Port), Trim(Database), Trim(User), Password, Trim(SSLMode)};
}

void TPostgresDBLogonOption::ReadFromConnection(const TSqliteConnection&) {
  throw Error("A PostgreSQL logon does not read an SQLite file connection.");
}

void TPostgresDBLogonOption::ApplyToConnection(TSqliteConnection&) const {
  throw Error("A PostgreSQL logon opens a server connection, not an SQLite file.");
}

void TPostgresDBLogonOption::LoadKindValues(const TRegistryStore& store, std::string_view key) {
  for (const TKindValue& value : kKindValues) this->*value.field = store.ReadString(key, value.storeName, "");
}

void TPostgresDBLogonOption::SaveKindValues(TRegistryStore& store, std::string_view key) const {
  for (const TKindValue& value : kKindValues) store.WriteString(key, value.storeName, this->*value.field);
}

void TPostgresDBLogonOption::LoadKindValues(const TIniFile& ini, std::string_view section) {
  for (const TKindValue& value : kKindValues) this->*value.field = ini.ReadString(section, value.storeName, "");
}

void TPostgresDBLogonOption::SaveKindValues(TIniFile& ini, std::string_view section) const {
  for (const TKindValue& value : kKindValues) ini.WriteString(section, value.storeName, this->*value.field);
}

}  // namespace pentra
