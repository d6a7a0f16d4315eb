/*
 * Tests how SQLite logon settings are enciphered, saved, loaded and used to connect.
 * TPasswordCipher turns a password into upper-case hex in 16-char blocks and back again.
 * TSqliteDBLogonOption saves its fields to an ini section or to a registry-like store keyed by
 * database path, loads them back with defaults, reads command-line pairs and checks that the file
 * exists. The store tests also require that any file holding an enciphered password is 0600, while
 * a watcher thread checks that it never becomes readable to others during a save. The last tests
 * drive TDBObjectFactory and the SQLite logon rules against real files in a temporary folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ErrorOf.h"
#include "TempDatabase.h"
#include "app/Error.h"
#include "app/IniFile.h"
#include "app/RegistryStore.h"
#include "db/DBObjectFactory.h"
#include "db/PasswordCipher.h"
#include "db/SqliteDBLogonOption.h"
#include "db/SqliteLogonRules.h"

namespace pentra {
namespace {

using test::ErrorOf;

// Returns only the permission bits. A failed stat leaves the zeroed struct, so a missing file
// gives 0.
mode_t FileMode(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

TEST(PasswordCipher, RoundTripsAndWritesUpperCaseHexBlocks) {
  const TPasswordCipher cipher("Qz7#k");
  // The lengths fall on both sides of eight chars and include non-ASCII text; every result is a
  // multiple of 16 hex chars and decrypts back exactly.
  for (const std::string password : {"a", "secret", "exactly8", "longer than eight", " blanks ", "Grüße €"}) {
    const std::string stored = cipher.Encrypt(password);
    EXPECT_EQ(stored.size() % 16, 0u) << password;
    EXPECT_EQ(stored.find_first_not_of("0123456789ABCDEF"), std::string::npos) << stored;
    EXPECT_EQ(cipher.Decrypt(stored), password);
  }
  // An empty password stays empty rather than becoming a block.
  EXPECT_EQ(cipher.Encrypt(""), "");
  EXPECT_NE(TPasswordCipher("other").Encrypt("secret"), cipher.Encrypt("secret"));
  // The key derived from a pass phrase is always 8 bytes.
  EXPECT_EQ(TPasswordCipher::DeriveKey("Qz7#k").size(), 8u);
}

TEST(PasswordCipher, ErrorTexts) {
  const TPasswordCipher cipher("Qz7#k");
  // A string ending in a NUL char is refused.
  EXPECT_EQ(ErrorOf([&] { cipher.Encrypt(std::string("abc\0", 4)); }), "Error: the last char is NULL char.");
  EXPECT_EQ(ErrorOf([&] { cipher.Decrypt("0123456789ABCDEZ"); }), "Error: not a Hex String");
  // Three chars are not a whole block and get the same message as a non-hex char.
  EXPECT_EQ(ErrorOf([&] { cipher.Decrypt("ABC"); }), "Error: not a Hex String");
}

class LogonStores : public ::testing::Test {
protected:
  test::TTempFolder folder;
};

TEST_F(LogonStores, IniRoundTripWithDefaultsAndOwnerOnlyFile) {
  const std::string ini = folder.File("session.xif");
  TSqliteDBLogonOption options;
  options.Database = "/data/orders.db";
  options.Password = "pw";
  options.SavePassword = false;
  options.UseUnicode = "True";
  options.SaveToIni(ini, "TargetDB");
  EXPECT_EQ(FileMode(ini), 0600u);
  const TIniFile file(ini);
  // Keys are listed in the order they were written.
  EXPECT_EQ(file.ReadSection("TargetDB"),
            (std::vector<std::string>{"SavePassword", "PasswordEncrypted", "Password", "UseUnicode", "UseSSH",
                                      "DBType", "Database"}));
  EXPECT_EQ(file.ReadString("TargetDB", "SavePassword"), "0");
  EXPECT_EQ(file.ReadString("TargetDB", "PasswordEncrypted"), "1");
  EXPECT_EQ(file.ReadString("TargetDB", "Password"), EncryptPassword("pw"));  // even without SavePassword
  EXPECT_EQ(file.ReadString("TargetDB", "DBType"), "Sqlite");

  TSqliteDBLogonOption loaded;
  loaded.LoadFromIni(ini, "TargetDB");
  EXPECT_EQ(loaded.Database, "/data/orders.db");
  EXPECT_EQ(loaded.Password, "pw");
  EXPECT_EQ(loaded.UseUnicode, "True");
  EXPECT_FALSE(loaded.SavePassword);

  TSqliteDBLogonOption defaults;
  // A missing section loads defaults: empty texts, UseUnicode False and SSH port 22.
  defaults.LoadFromIni(ini, "Missing");
  EXPECT_EQ(defaults.Database, "");
  EXPECT_EQ(defaults.Password, "");
  EXPECT_EQ(defaults.UseUnicode, "False");
  EXPECT_FALSE(defaults.PasswordEncrypted);
  EXPECT_EQ(defaults.SSHOptions.Port, 22);
}

// Saving a logon into a session file that others may read: no file in the folder that
// holds the enciphered password is readable by others at any moment (a reader in a loop
// watches every file there while the logon is saved again and again).
TEST_F(LogonStores, PasswordIsNeverReadableByOthersWhileSaving) {
  const std::string ini = folder.File("shared.xif");
  // The file starts readable by others and already holds another section, so the save must tighten
  // an existing file, not only create a new one.
  std::ofstream(ini) << "[Load]\r\nConvertType=XmlToTable\r\n";
  chmod(ini.c_str(), 0644);
  TSqliteDBLogonOption options;
  options.Database = "/data/orders.db";
  options.Password = "pw";
  const std::string stored = EncryptPassword("pw");
  std::atomic<bool> saving{true};
  std::atomic<int> exposed{0};
  std::thread watcher([&] {
    while (saving) {
      std::error_code ignored;
      for (const auto& entry : std::filesystem::directory_iterator(folder.Path(), ignored)) {
        // Files with no group- or other-read bit are skipped; any other file holding the stored
        // password counts as exposed.
        if ((FileMode(entry.path().string()) & 0044) == 0) continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find(stored) != std::string::npos) ++exposed;
      }
    }
  });
  for (int i = 0; i < 100; ++i) options.SaveToIni(ini, "TargetDB");
  saving = false;
  watcher.join();
  EXPECT_EQ(exposed, 0);
  EXPECT_EQ(FileMode(ini), 0600u);

  // A file that holds no password keeps the usual permissions of a new file.
  TIniFile plain(folder.File("plain.ini"));
  plain.WriteString("a", "b", "c");
  plain.UpdateFile();
  // umask can only be read by setting it, so the old mask is put straight back.
  const mode_t mask = umask(0);
  umask(mask);
  // Without a password, the file gets 0666 less the process umask.
  EXPECT_EQ(FileMode(folder.File("plain.ini")), 0666u & ~mask);
}

TEST_F(LogonStores, RegistryRoundTripRecentListAndDefaults) {
  TIniRegistryStore store(folder.File("registry.ini"));
  TSqliteDBLogonOption options;
  options.Database = "C:\\data\\a.db";
  options.Password = "pw";
  options.SavePassword = true;
  options.UseUnicode = "true";
  options.SaveToRegistry(store, options.Database);
  EXPECT_EQ(FileMode(store.Path()), 0600u);
  // In the key, each backslash of the path becomes two slashes after the list key.
  const std::string key = "Software\\Corvanti\\SqliteList\\C://data//a.db";
  EXPECT_EQ(options.GetRegistryEntryKey(options.Database), key);
  EXPECT_EQ(store.ReadInteger(key, "Save Password", -5), 1);
  EXPECT_EQ(store.ReadInteger(key, "UseUnicode", -5), 1);
  // The password is stored enciphered, not as typed.
  EXPECT_NE(store.ReadString(key, "Password", ""), "pw");

  TSqliteDBLogonOption loaded;
  loaded.LoadFromRegistry(store, "C:\\data\\a.db");
  EXPECT_EQ(loaded.Database, "C:\\data\\a.db");
  EXPECT_EQ(loaded.Password, "pw");
  // The stored integer 1 loads back as True.
  EXPECT_EQ(loaded.UseUnicode, "True");
  EXPECT_EQ(ListRecentLogons(store, options.GetRegistryListKey()), (std::vector<std::string>{"C:\\data\\a.db"}));

  store.WriteString("Software\\Corvanti\\SqliteList\\bare", "Database", "/x.db");
  TSqliteDBLogonOption bare;
  bare.LoadFromRegistry(store, "bare");
  // With no UseUnicode value, the load gives 0, which UseUnicodeFlag reads as false.
  EXPECT_EQ(bare.UseUnicode, "0");
  EXPECT_FALSE(bare.UseUnicodeFlag());
  EXPECT_FALSE(bare.SavePassword);
  EXPECT_EQ(bare.Password, "");

  options.SavePassword = false;
  options.SaveToRegistry(store, options.Database);
  // Saving with SavePassword off clears the stored password.
  EXPECT_EQ(store.ReadString(key, "Password", "x"), "");
}

TEST(SqliteDBLogonOption, CommandLineValidateAndDescription) {
  TSqliteDBLogonOption options;
  // Plain keys are accepted too: the path is trimmed and TRUE becomes true.
  options.LoadFromCommandLine({{"database", " /tmp/a.db "}, {"sqlite_unicode", "TRUE"}});
  EXPECT_EQ(options.Database, "/tmp/a.db");
  EXPECT_EQ(options.UseUnicode, "true");
  // Each value is quoted after its key, and the text starts with a blank.
  EXPECT_EQ(options.GetCommandLineText(), " sqlite_database=\"/tmp/a.db\" sqlite_password=\"\" sqlite_unicode=\"true\"");
  // A sqlite_ key wins over the plain key, and UseUnicode falls back to False when it is not
  // given.
  options.LoadFromCommandLine({{"sqlite_database", "/b.db"}, {"database", "/a.db"}, {"password", "p"}});
  EXPECT_EQ(options.Database, "/b.db");
  EXPECT_EQ(options.Password, "p");
  EXPECT_EQ(options.UseUnicode, "False");
  EXPECT_EQ(options.GetDescription(), "DBType: Sqlite, UseSSH: 0, UseUnicode: False");
  // Validate fails for a file that does not exist and for an empty path, leaving the reason in
  // ErrorMessage.
  EXPECT_FALSE(options.Validate());
  EXPECT_EQ(options.ErrorMessage, "File /b.db does not exist.");
  options.Database.clear();
  EXPECT_FALSE(options.Validate());
  EXPECT_EQ(options.ErrorMessage, "Please choose Sqlite file.");
}

TEST(DBObjectFactory, LogsOnFromIniAndCommandLine) {
  test::TTempFolder folder;
  const std::string dbPath = folder.File("orders.db");
  CreateSqliteFile(dbPath);
  TDBObjectFactory factory("Sqlite");
  EXPECT_EQ(factory.GetConnection().SpecificOption("Direct"), "True");
  TSqliteDBLogonOption options;
  options.Database = dbPath;
  options.SaveToIni(folder.File("s.xif"), "TargetDB");
  EXPECT_TRUE(factory.GetLogon().LogonFromIni(folder.File("s.xif"), "TargetDB"));
  EXPECT_EQ(factory.GetLogon().GetConnectionCaption(), dbPath);
  EXPECT_TRUE(factory.GetSqlExecutor().Execute("create table t (a integer)"));
  EXPECT_EQ(factory.GetDictionary().GetTableNames(""), (std::vector<std::string>{"t"}));
  factory.GetLogon().Logoff();
  EXPECT_FALSE(factory.GetConnection().Connected());

  const std::string missing = folder.File("missing.db");
  // The message puts the path and the engine's own error after a fixed prefix.
  EXPECT_EQ(ErrorOf([&] { factory.GetLogon().LogonFromCommandLine({{"sqlite_database", missing}}); }),
            "Can not via cmd login database " + missing + ". unable to open database file");
  const std::string encrypted = ErrorOf([&] {
    factory.GetLogon().LogonFromCommandLine({{"sqlite_database", dbPath}, {"sqlite_password", "x"}});
  });
  // A password on the command line is refused as an encrypted database.
  EXPECT_TRUE(encrypted.starts_with("Can not via cmd login database " + dbPath + ". Encrypted databases are not supported"))
      << encrypted;
  std::string shown;
  factory.GetLogon().SetErrorHandler([&](const std::string& message) { shown = message; });
  // After the failed logons the connection is closed; EnsureConnected returns false and passes the
  // message to the handler instead of raising.
  EXPECT_FALSE(factory.GetLogon().EnsureConnected(*factory.CreateDBHelper()));
  EXPECT_FALSE(shown.empty());
}

TEST(SqliteLogonRules, ConnectCreatesTheDestinationFileAndRemembersIt) {
  test::TTempFolder folder;
  TIniRegistryStore store(folder.File("registry.ini"));
  TSqliteDBLogonOption options;
  options.Database = folder.File("new.db");
  TSqliteConnection connection;
  // Without the create flag, a missing file fails with the engine's message followed by the error
  // suffix for the path.
  EXPECT_EQ(ErrorOf([&] { ConnectSqliteLogon(options, connection, store, "", false); }),
            "unable to open database file" + GetErrorSuffix(options.Database));
  // With the flag set, the file is created, the connection opens, and the path is remembered as
  // both the recent logon and LastServer.
  EXPECT_EQ(ConnectSqliteLogon(options, connection, store, "", true), options.Database);
  EXPECT_TRUE(connection.Connected());
  EXPECT_EQ(SelectRecentLogon(store, options.GetRegistryListKey(), ""), options.Database);
  EXPECT_EQ(store.ReadString(options.GetRegistryListKey(), "LastServer", ""), options.Database);
  EXPECT_EQ(CheckSqliteInput("  "), "Please input Sqlite file name.");
  // The button caption and the idle status text depend on the form's use mode.
  EXPECT_EQ(ConnectButtonCaption(TFormUseMode::fumConfig), "Test Connection");
  EXPECT_EQ(IdleStatusText(TFormUseMode::fumMultiLogon), "Not Connected.");
}

}  // namespace
}  // namespace pentra
