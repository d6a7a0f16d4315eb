#pragma once
// A temporary folder with an SQLite database file in it, removed after the test.
#include <filesystem>
#include <string>

#include "db/SqliteConnection.h"

namespace pentra::test {

class TTempFolder {
public:
  TTempFolder();
  ~TTempFolder();
  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
  std::filesystem::path path_;
};

// A new database file "test.db" in a temporary folder, opened.
class TTempDatabase {
public:
  TTempDatabase();
  TSqliteConnection& Connection() { return connection_; }
  const TTempFolder& Folder() const { return folder_; }
  void Exec(const std::string& sql) { connection_.ExecSql(sql); }

private:
  TTempFolder folder_;
  TSqliteConnection connection_;
};

}  // namespace pentra::test
