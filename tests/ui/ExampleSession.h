#pragma once
// The bundled example as the window tests use it: orders.xml and its saved 1 To 1 session
// in a temporary folder, the example's table in a database logged on there, and a session
// factory on that database.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "SessionFixture.h"
#include "TempDir.h"
#include "app/RegistryStore.h"
#include "db/DBObjectFactory.h"
#include "db/SqliteConnection.h"
#include "session/SessionObjectFactory.h"

namespace pentra::test {

inline std::string ExampleText(const std::string& name) {
  std::ifstream in(std::string(PENTRA_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class TExampleSession {
public:
  TExampleSession() : database("Sqlite") {
    const std::string xml = dir.Write("orders.xml", ExampleText("orders.xml"));
    // The session names its source by the full path.
    std::string session = ExampleText("orders.xif");
    session.replace(session.find("SourceFile=orders.xml"), std::string("SourceFile=orders.xml").size(), "SourceFile=" + xml);
    sessionFile = dir.Write("orders.xif", session);
    databaseFile = dir.Path("orders.db");
    testing::RunSql(databaseFile, ExampleText("orders.sql"));
    database.GetLogon().LogonFromCommandLine({{"sqlite_database", databaseFile}});
    factory = std::make_unique<TQuandorSessionObjectFactory>(std::make_unique<TIniRegistryStore>(dir.Path("registry.ini")));
    factory->SetDestDBFactory(&database);
  }

  // The first column of the first row sql gives on the example's database.
  int Count(const std::string& sql) const {
    TSqliteConnection connection;
    connection.SetDatabase(databaseFile);
    connection.Open();
    TSqliteStatement count = connection.Prepare(sql);
    count.Step();
    return static_cast<int>(count.ColumnInt64(0));
  }

  testing::TempDir dir;
  TDBObjectFactory database;
  std::string sessionFile;
  std::string databaseFile;
  std::unique_ptr<TConvertSessionObjectFactory> factory;
};

}  // namespace pentra::test
