/*
 * Loads and saves the common logon options to a registry-style store and to INI files, then calls
 * the kind's LoadKindValues or SaveKindValues, so each kind's own values follow the common ones
 * under the same key or section. Passwords are deciphered on read only when their stored flag says
 * so, and are enciphered on every write, which is why the encrypted flags are written as true.
 * Before a password goes into a file, the file is restricted to its owner.
 */
#include "db/LogonOption.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app/IniFile.h"
#include "app/RegistryStore.h"
#include "app/TextUtils.h"
#include "db/ConnectionCaption.h"
#include "db/PasswordCipher.h"
#include "db/TableInfo.h"

namespace pentra {

namespace {

// An empty password is stored as empty text, not enciphered, so it reads back empty under either
// flag.
std::string StoredPassword(std::string_view password) {
  return password.empty() ? std::string() : EncryptPassword(password);
}

// With the flag unset, the stored text is taken as the password itself.
std::string ReadPassword(std::string_view stored, bool encrypted) {
  return encrypted && !stored.empty() ? DecryptPassword(stored) : std::string(stored);
}

// Gives the text form that UseUnicode keeps.
std::string TrueFalse(bool value) { return value ? "True" : "False"; }

// A file that holds enciphered passwords is readable by its owner only, from before the
// password is written into it (created so when missing).
void MakeOwnerOnly(const std::string& path) {
  // O_CREAT with mode 0600 makes a missing file owner-only from creation; O_APPEND without
  // truncation leaves an existing file's contents untouched.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, S_IRUSR | S_IWUSR);
  if (fd < 0) return;  // the write that follows says why
  // Open does not change the mode of an existing file, so its permissions are narrowed here.
  fchmod(fd, S_IRUSR | S_IWUSR);
  close(fd);
}

// The registry keys and INI keys of the SSH settings.
constexpr std::string_view kSSHHost = "SSHHost", kSSHPort = "SSHPort", kSSHUser = "SSHUser",
                           kSSHSavePassword = "SSHSavePassword", kSSHPasswordEncrypted = "SSHPasswordEncrypted",
                           kSSHPassword = "SSHPassword";

}  // namespace

bool TLogonOption::UseUnicodeFlag() const { return FlagValue(UseUnicode); }

std::string TDBLogonOption::GetRegistryListKey() const {
  std::string kind = GetDBType();
  // The displayed kind names are shortened to the key form, e.g. "PostgreSQL" gives "Postgres";
  // other kinds are used as they are.
  if (kind == "PostgreSQL") kind = "Postgres";
  if (kind == "SQL Server") kind = "SqlServer";
  return "Software\\Corvanti\\" + kind + "List";
}

std::string TDBLogonOption::GetRegistryEntryKey(std::string_view entryName) const {
  return GetRegistryListKey() + "\\" + ReplaceAll(entryName, "\\", "//");
}

void TDBLogonOption::LoadFromRegistry(const TRegistryStore& store, std::string_view entryName) {
  const std::string key = GetRegistryEntryKey(entryName);
  // The key is "Save Password" with a space here, while the INI uses "SavePassword".
  SavePassword = store.ReadInteger(key, "Save Password", 0) != 0;
  // Read before Password, because it decides whether the stored text is deciphered.
  PasswordEncrypted = store.ReadInteger(key, "PasswordEncrypted", 0) != 0;
  Password = ReadPassword(store.ReadString(key, "Password", ""), PasswordEncrypted);
  // Stored as an integer and turned into "True" or "False"; with no stored value the text becomes
  // "0" instead of keeping the default "True".
  UseUnicode = store.ValueExists(key, "UseUnicode") ? TrueFalse(store.ReadInteger(key, "UseUnicode", 0) != 0) : "0";
  UseSSH = store.ReadInteger(key, "UseSSH", 0) != 0;
  // SSH values are read only when SSH is on; otherwise SSHOptions keeps its earlier contents.
  if (UseSSH) {
    SSHOptions.Host = store.ReadString(key, kSSHHost, "");
    SSHOptions.Port = store.ReadInteger(key, kSSHPort, 22);
    SSHOptions.User = store.ReadString(key, kSSHUser, "");
    SSHOptions.SavePassword = store.ReadInteger(key, kSSHSavePassword, 0) != 0;
    SSHOptions.PasswordEncrypted = store.ReadInteger(key, kSSHPasswordEncrypted, 0) != 0;
    SSHOptions.Password = ReadPassword(store.ReadString(key, kSSHPassword, ""), SSHOptions.PasswordEncrypted);
  }
  LoadKindValues(store, key);
}

void TDBLogonOption::SaveToRegistry(TRegistryStore& store, std::string_view entryName) const {
  const std::string key = GetRegistryEntryKey(entryName);
  // Only a file-backed store gets its file restricted; other stores are written as they are.
  if (const auto* file = dynamic_cast<const TIniRegistryStore*>(&store)) MakeOwnerOnly(file->Path());
  store.WriteInteger(key, "Save Password", SavePassword ? 1 : 0);
  // Always 1, since StoredPassword enciphers every non-empty password written below.
  store.WriteInteger(key, "PasswordEncrypted", 1);
  // Without SavePassword, an empty text replaces any password stored earlier under this entry.
  store.WriteString(key, "Password", SavePassword ? StoredPassword(Password) : "");
  // The text is reduced to its flag, so the next load gives "True" or "False".
  store.WriteInteger(key, "UseUnicode", UseUnicodeFlag() ? 1 : 0);
  store.WriteInteger(key, "UseSSH", UseSSH ? 1 : 0);
  if (UseSSH) {
    store.WriteString(key, kSSHHost, SSHOptions.Host);
    store.WriteInteger(key, kSSHPort, SSHOptions.Port);
    store.WriteString(key, kSSHUser, SSHOptions.User);
    store.WriteInteger(key, kSSHSavePassword, SSHOptions.SavePassword ? 1 : 0);
    store.WriteInteger(key, kSSHPasswordEncrypted, 1);
    store.WriteString(key, kSSHPassword, StoredPassword(SSHOptions.Password));
  }
  SaveKindValues(store, key);
}

void TDBLogonOption::LoadFromIni(const std::string& fileName, std::string_view section) {
  // A relative name is resolved against the process's current directory.
  const TIniFile ini(std::filesystem::absolute(fileName).string());
  SavePassword = ini.ReadBool(section, "SavePassword", false);
  PasswordEncrypted = ini.ReadBool(section, "PasswordEncrypted", false);
  Password = ReadPassword(ini.ReadString(section, "Password", ""), PasswordEncrypted);
  UseUnicode = TrueFalse(ini.ReadBool(section, "UseUnicode", false));
  UseSSH = ini.ReadBool(section, "UseSSH", false);
  // Unlike the registry load, SSH values are read whether or not UseSSH is set.
  SSHOptions.Host = ini.ReadString(section, kSSHHost, "");
  SSHOptions.Port = ini.ReadInteger(section, kSSHPort, 22);
  SSHOptions.User = ini.ReadString(section, kSSHUser, "");
  SSHOptions.SavePassword = ini.ReadBool(section, kSSHSavePassword, false);
  SSHOptions.PasswordEncrypted = ini.ReadBool(section, kSSHPasswordEncrypted, false);
  SSHOptions.Password = ReadPassword(ini.ReadString(section, kSSHPassword, ""), SSHOptions.PasswordEncrypted);
  LoadKindValues(ini, section);
}

void TDBLogonOption::SaveToIni(const std::string& fileName, std::string_view section, bool withPasswords) const {
  // Restricted before TIniFile writes, and only when passwords go into the file.
  if (withPasswords) MakeOwnerOnly(fileName);
  TIniFile ini(fileName);
  SaveToIni(ini, section, withPasswords);
  // The whole document is written once, after all values are set.
  ini.UpdateFile();
}

void TDBLogonOption::SaveToIni(TIniFile& ini, std::string_view section, bool withPasswords) const {
  // Without passwords the flag is saved as false as well, so it never claims a password that the
  // empty Password value lacks.
  ini.WriteBool(section, "SavePassword", withPasswords && SavePassword);
  ini.WriteBool(section, "PasswordEncrypted", true);
  ini.WriteString(section, "Password", withPasswords ? StoredPassword(Password) : "");
  ini.WriteBool(section, "UseUnicode", UseUnicodeFlag());
  ini.WriteBool(section, "UseSSH", UseSSH);
  // Only the INI records DBType; in the registry the kind is already part of the key through
  // GetRegistryListKey.
  ini.WriteString(section, "DBType", GetDBType());
  if (UseSSH) {
    ini.WriteString(section, kSSHHost, SSHOptions.Host);
    ini.WriteInteger(section, kSSHPort, SSHOptions.Port);
    ini.WriteString(section, kSSHUser, SSHOptions.User);
    ini.WriteBool(section, kSSHSavePassword, withPasswords && SSHOptions.SavePassword);
    ini.WriteBool(section, kSSHPasswordEncrypted, true);
    ini.WriteString(section, kSSHPassword, withPasswords ? StoredPassword(SSHOptions.Password) : "");
  }
  SaveKindValues(ini, section);
}

std::string TDBLogonOption::GetDescription() const {
  // UseSSH is shown as -1 or 0, and UseUnicode as its stored text.
  return "DBType: " + GetDBType() + ", UseSSH: " + std::string(UseSSH ? "-1" : "0") + ", UseUnicode: " + UseUnicode;
}

std::string TDBLogonOption::GetConnectionCaption(const TSqliteConnection& connection) const {
  // The qualified name calls the free function, not this member of the same name, which would call
  // itself.
  return pentra::GetConnectionCaption(connection);
}

}  // namespace pentra
