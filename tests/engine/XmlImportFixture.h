/*
 * ImportFiles makes a temporary folder holding an empty XML file and a SQLite database that
 * already has the orders table. A test writes its rows with WriteXml, then builds an Import, which
 * opens its own connection and links the reader, the convert item, the writer and the converter.
 * Run gives the writer the plan source that Import holds, then converts. Observer opens a separate
 * connection to count and query what was committed.
 */
#pragma once
// Imports of real XML order feeds into a real SQLite table: a TXmlReader and a TSqliteWriter
// wired directly, the files in a temporary folder, and a second connection that sees what
// is committed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "db/SqliteConnection.h"
#include "engine/ConvertItemBase.h"
#include "engine/GridDataConverter.h"
#include "engine/SqliteWriter.h"
#include "xmlsource/XmlReader.h"
#include "DestinationTable.h"

namespace pentra::testing {

namespace fs = std::filesystem;

class Folder {
public:
  // mkdtemp replaces the Xs in place, so each Folder is a new, unique directory.
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "pentra-import-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~Folder() {
    std::error_code ignored;
    // Permissions are restored first, so that folders a test made read-only can still be removed;
    // errors are ignored.
    fs::permissions(path_, fs::perms::all, ignored);
    fs::remove_all(path_, ignored);
  }
  // Path("") gives the folder itself with a trailing slash.
  std::string Path(const std::string& name) const { return path_ + "/" + name; }

private:
  std::string path_;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Order {
  int id;
  std::string status = "paid";
  std::string date = "2021-03-04 05:06:07";
  std::string amount = "12.50";
  std::string note = "ok";
};

inline std::string OrdersXml(const std::vector<Order>& orders) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<orders>\n";
  for (const Order& o : orders) {
    // Values are put in unescaped, so a test can place entities or raw text in a field; the
    // customer is always "C" followed by the id.
    xml += "  <order><id>" + std::to_string(o.id) + "</id><status>" + o.status + "</status><customer>C" +
           std::to_string(o.id) + "</customer><date>" + o.date + "</date><amount>" + o.amount +
           "</amount><note>" + o.note + "</note></order>\n";
  }
  return xml + "</orders>\n";
}

inline std::vector<Order> Numbered(int count) {
  std::vector<Order> orders;
  for (int i = 1; i <= count; ++i) orders.push_back(Order{i});
  return orders;
}

// An orders table whose CHECK rejects the status "bad".
inline constexpr const char* kCreateOrders =
    "CREATE TABLE orders (id INTEGER PRIMARY KEY, status TEXT CHECK (status <> 'bad'), customer TEXT, "
    "date DATETIME, amount DOUBLE, note TEXT)";

class Import {
public:
  // item is bound to reader and writer in the initializer list; this works because both members
  // are declared before item.
  Import(const std::string& xmlPath, const std::string& dbPath, std::string mode, std::string key = "",
         int errorsToAllow = 0)
      : item(reader, writer, errorsToAllow) {
    connection.SetDatabase(dbPath);
    connection.Open();
    reader.SetFileName(xmlPath);
    reader.SetRecordPath("<orders>|<order>");
    reader.SetSublevel(1);
    // The date format is set on the source, which the writer gets only in Run, so a test can still
    // change source between construction and Run.
    source = PlanSourceOfTable(connection, "orders", std::move(mode));
    source.updateKey = std::move(key);
    source.dateFormats.SetValue("date", "yyyy-mm-dd hh24:mi:ss");
    writer.SetConnection(&connection);
    converter.SetConvertItem(&item);
  }
  void Run() {
    writer.SetPlanSource(source);
    converter.Convert();
  }

  TSqliteConnection connection;
  TXmlReader reader;
  TImportPlanSource source;  // what the writer's plan is made from when the import runs
  TSqliteWriter writer;
  TDirectConvertItem item;
  TGridDataConverter converter;
};

// A second connection, to see what is committed.
class Observer {
public:
  explicit Observer(const std::string& dbPath) {
    connection_.SetDatabase(dbPath);
    connection_.Open();
  }
  // Rows are joined by ";" and columns by "|", the form the tests' expected strings use.
  std::string Query(const std::string& sql) {
    TSqliteStatement statement = connection_.Prepare(sql);
    std::string result;
    while (statement.Step()) {
      if (!result.empty()) result += ";";
      for (int c = 0; c < statement.ColumnCount(); ++c) result += (c ? "|" : "") + statement.ColumnText(c);
    }
    return result;
  }
  int Count() { return std::stoi(Query("select count(*) from orders")); }
  void Exec(const std::string& sql) { connection_.ExecSql(sql); }

private:
  TSqliteConnection connection_;
};

struct ImportFiles {
  ImportFiles() {
    // Creates the XML file empty; WriteXml fills it later.
    std::ofstream(xml) << "";
    TSqliteConnection connection;
    connection.SetDatabase(db);
    connection.SetSpecificOption("ForceCreateDatabase", "True");
    connection.Open();
    connection.ExecSql(kCreateOrders);
  }
  void WriteXml(const std::vector<Order>& orders) const { std::ofstream(xml, std::ios::binary) << OrdersXml(orders); }
  // folder must stay declared before xml, db and badFile, because their initializers call
  // folder.Path.
  Folder folder;
  std::string xml = folder.Path("orders.xml");
  std::string db = folder.Path("orders.db");
  std::string badFile = folder.Path("orders_bad.txt");
};

// Runs the body as an ordinary user, so that a file's mode binds the superuser too.
inline void AsOrdinaryUser(const std::function<void()>& body) {
  // Only the superuser switches, to uid 65534, and switches back afterwards. If an ASSERT fails,
  // the function returns at once.
  const uid_t user = ::geteuid();
  if (user == 0) {
    ASSERT_EQ(::seteuid(65534), 0);
  }
  body();
  if (user == 0) {
    ASSERT_EQ(::seteuid(0), 0);
  }
}

}  // namespace pentra::testing
