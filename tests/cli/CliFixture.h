#pragma once
// A temporary folder with the files of a command-line run: order feeds, session files, the
// destination database, and readers for the database's rows and the log file's lines.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "CliRun.h"
#include "TempDir.h"

namespace pentra::testing {

namespace fs = std::filesystem;

class CliFixture : public ::testing::Test, protected TempDir {
protected:
  CliFixture() { fs::create_directories(Path("home")); }

  bool Exists(const std::string& name) const { return fs::exists(Path(name)); }

  CliResult Run(const std::vector<std::string>& arguments, bool onTerminal = false) const {
    return RunCli(arguments, Path(), Path("home"), {.onTerminal = onTerminal});
  }
  // As on a disk that is full once a file holds `bytes` bytes.
  CliResult RunWithFileSizeLimit(const std::vector<std::string>& arguments, long bytes) const {
    return RunCli(arguments, Path(), Path("home"), {.fileSizeLimit = bytes});
  }

  // An order feed of the given ids: <orders><order id=".."><customer>..</customer><amount>..</amount></order>...
  static std::string Orders(std::initializer_list<int> ids) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<orders>\n";
    for (int id : ids) {
      xml += "  <order id=\"" + std::to_string(id) + "\"><customer>C" + std::to_string(id) +
             "</customer><amount>" + std::to_string(id) + ".5</amount></order>\n";
    }
    return xml + "</orders>\n";
  }

  // A database holding the empty orders table.
  std::string CreateOrdersDatabase(const std::string& name) const {
    Sql(name, "create table orders (ID INTEGER, CUSTOMER TEXT, AMOUNT REAL)");
    return Path(name);
  }

  // The keys shared by every session over the order feed into the orders table.
  static std::string OrderKeys(const std::string& extraKeys = "") {
    return "DataItem=<orders>|<order>\r\nSublevel=1\r\n"
           "Columns=1|2|3\r\nSelectedColumnNames=id|customer|amount\r\nMapColumns=1\r\n"
           "DestTable=orders\r\nLoadType=0\r\n"
           "DestFields=ID*INTEGER**|CUSTOMER*TEXT**|AMOUNT*REAL**\r\n" + extraKeys;
  }

  static std::string TargetDB(const std::string& database) { return "[TargetDB]\r\nDatabase=" + database + "\r\n"; }

  // A 1 To 1 session file reading the file (or, with a URL, downloading it there).
  std::string WriteSession(const std::string& name, const std::string& xmlFile, const std::string& sections,
                           const std::string& extraKeys = "") const {
    return Write(name, "[Load]\r\nConvertType=XmlToTable\r\nSourceType=Xml\r\nDestType=Table\r\n"
                       "SourceFile=" + xmlFile + "\r\n" + OrderKeys(extraKeys) + sections);
  }

  // The rows of a query, each row its columns joined by "|".
  std::vector<std::string> Rows(const std::string& database, const std::string& query) const {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(Path(database).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_exec(
          db, query.c_str(),
          [](void* out, int count, char** values, char**) {
            std::string row;
            for (int i = 0; i < count; ++i) row += (i ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
            static_cast<std::vector<std::string>*>(out)->push_back(row);
            return 0;
          },
          &rows, nullptr);
    }
    sqlite3_close(db);
    return rows;
  }

  void Sql(const std::string& database, const std::string& sql) const {
    sqlite3* db = nullptr;
    sqlite3_open(Path(database).c_str(), &db);
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) ADD_FAILURE() << message;
    sqlite3_free(message);
    sqlite3_close(db);
  }

  // The log file's messages; every line must read "[yyyy-mm-dd hh:mm:ss:zzz] " + message.
  // A message that spans lines (a script, an error with SQL) is joined back with LF.
  std::vector<std::string> LogMessages(const std::string& name) const {
    static const std::regex line(R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d:\d{3}\] (.*)$)");
    std::vector<std::string> messages;
    std::istringstream in(Read(name));
    for (std::string text; std::getline(in, text);) {
      if (!text.empty() && text.back() == '\r') text.pop_back();
      std::smatch match;
      if (std::regex_match(text, match, line)) {
        messages.push_back(match[1]);
      } else if (!messages.empty()) {
        messages.back() += "\n" + text;
      } else {
        ADD_FAILURE() << "log line without time stamp: " << text;
      }
    }
    return messages;
  }
};

}  // namespace pentra::testing
