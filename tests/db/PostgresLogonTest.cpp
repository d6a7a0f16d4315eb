/*
 * Checks the Postgres logon options: saving to and loading from a session file and a recent-logon
 * store, reading from a command line, validating, and logging on with what was stored. ServerLogon
 * fills every field, and ExpectSameServer compares the loaded copy field by field, so a round trip
 * must lose nothing. The password is kept enciphered in both stores, left out of command-line
 * text, and refused as a command-line option.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "ErrorOf.h"
#include "PgCluster.h"
#include "TempDatabase.h"
#include "app/IniFile.h"
#include "app/RegistryStore.h"
#include "db/PasswordCipher.h"
#include "db/PostgresDBLogonOption.h"

namespace pentra {
namespace {

using test::ErrorOf;
using test::PgCluster;

// Reads the whole file as text so tests can search it for the plain and the enciphered password.
std::string FileText(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TPostgresDBLogonOption ServerLogon() {
  TPostgresDBLogonOption options;
  options.Host = "db.example.org";
  options.Port = "6432";
  options.Database = "feeds";
  options.User = "loader";
  options.SSLMode = "require";
  options.Password = "s3cret pass";
  options.SavePassword = true;
  return options;
}

// Compares every server field and the password; SavePassword is not compared.
void ExpectSameServer(const TPostgresDBLogonOption& expected, const TPostgresDBLogonOption& loaded) {
  EXPECT_EQ(loaded.Uri, expected.Uri);
  EXPECT_EQ(loaded.Host, expected.Host);
  EXPECT_EQ(loaded.Port, expected.Port);
  EXPECT_EQ(loaded.Database, expected.Database);
  EXPECT_EQ(loaded.User, expected.User);
  EXPECT_EQ(loaded.SSLMode, expected.SSLMode);
  EXPECT_EQ(loaded.Password, expected.Password);
}

// The session file and the list of recent logons keep the server and the password
// enciphered, in a file only its owner reads; the list is the kind's own.
TEST(PostgresDBLogonOption, StoresKeepTheServerAndTheEncipheredPassword) {
  test::TTempFolder folder;
  const TPostgresDBLogonOption options = ServerLogon();
  const std::string session = folder.File("s.xif");
  options.SaveToIni(session, "TargetDB");
  struct stat info {};
  stat(session.c_str(), &info);
  // Only the owner may read or write the session file.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const std::string text = FileText(session);
  EXPECT_EQ(std::string::npos, text.find("s3cret"));
  // The file holds the output of EncryptPassword for the same text, and never the plain password.
  EXPECT_NE(std::string::npos, text.find(EncryptPassword("s3cret pass")));
  EXPECT_EQ(TIniFile(session).ReadString("TargetDB", "DBType"), "Postgres");
  TPostgresDBLogonOption loaded;
  loaded.LoadFromIni(session, "TargetDB");
  ExpectSameServer(options, loaded);

  TIniRegistryStore store(folder.File("registry.ini"));
  options.SaveToRegistry(store, "feeds on db");
  // The key ends in PostgresList followed by the entry's name.
  EXPECT_EQ(options.GetRegistryEntryKey("feeds on db"), "Software\\Corvanti\\PostgresList\\feeds on db");
  EXPECT_EQ(std::string::npos, FileText(store.Path()).find("s3cret"));
  TPostgresDBLogonOption recent;
  recent.LoadFromRegistry(store, "feeds on db");
  ExpectSameServer(options, recent);
}

TEST(PostgresDBLogonOption, CommandLineNeverCarriesThePassword) {
  TPostgresDBLogonOption options;
  // Values are trimmed, and database is accepted in place of pg_database.
  options.LoadFromCommandLine({{"pg_host", " h "}, {"pg_port", "5433"}, {"database", "d"}, {"pg_user", "u"}});
  EXPECT_EQ(options.Host, "h");
  EXPECT_EQ(options.Database, "d");
  // The text starts with a blank, quotes each value, and writes pg_database whichever name was
  // read.
  EXPECT_EQ(options.GetCommandLineText(), " pg_host=\"h\" pg_port=\"5433\" pg_database=\"d\" pg_user=\"u\"");
  options.Password = "from the session";
  EXPECT_EQ(std::string::npos, options.GetCommandLineText().find("session"));
  EXPECT_EQ(options.GetDescription(), "DBType: Postgres, Server: h:5433, Database: d, User: u");
  for (const char* name : {"pg_password", "password"}) {
    // Either password option on the command line is refused with a message pointing to PGPASSWORD.
    const std::string error = ErrorOf([&] { options.LoadFromCommandLine({{"pg_database", "d"}, {name, "x"}}); });
    EXPECT_NE(std::string::npos, error.find("PGPASSWORD")) << error;
  }
}

TEST(PostgresDBLogonOption, ValidateNamesWhatIsWrong) {
  struct Case {
    const char* uri;
    const char* database;
    const char* port;
    const char* message;  // empty: valid
  };
  const Case cases[] = {
      {"", "feeds", "", ""},
      {"postgresql://loader@db/feeds", "", "", ""},
      {"host=db dbname=feeds", "", "", ""},
      {"", "", "", "Please give the database of the PostgreSQL server, or a connection URI."},
      {"db/feeds", "", "", "does not start with postgresql://"},
      {"postgresql://loader:secret@db/feeds", "", "", "holds a password"},
      {"host=db password=secret", "", "", "holds a password"},
      {"", "feeds", "65536", "The port 65536 is not a number from 1 to 65535."},
      {"", "feeds", "54x", "not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.uri) + "|" + c.database + "|" + c.port);
    TPostgresDBLogonOption options;
    options.Uri = c.uri;
    options.Database = c.database;
    options.Port = c.port;
    // An empty message means the case is valid. find of an empty string returns 0, so the second
    // check passes for valid cases as well.
    EXPECT_EQ(options.Validate(), std::string(c.message).empty());
    EXPECT_NE(std::string::npos, options.ErrorMessage.find(c.message)) << options.ErrorMessage;
  }
}

TEST(PostgresDBLogonOption, TheStoredLogonReachesTheServer) {
  test::TTempFolder folder;
  TPostgresDBLogonOption options;
  options.Host = PgCluster::kHost;
  options.Port = std::to_string(PgCluster::Shared().Port());
  options.Database = "postgres";
  options.User = PgCluster::kUser;
  options.Password = PgCluster::kPassword;
  options.SaveToIni(folder.File("s.xif"), "TargetDB");
  TPostgresDBLogonOption loaded;
  loaded.LoadFromIni(folder.File("s.xif"), "TargetDB");
  // The options loaded from the file must pass Validate before Server() turns them into a logon.
  ASSERT_TRUE(loaded.Validate()) << loaded.ErrorMessage;
  TPostgresConnection connection;
  connection.Open(loaded.Server());
  EXPECT_EQ(PgCluster::kUser, connection.Exec("select current_user").Value(0, 0));
}

}  // namespace
}  // namespace pentra
