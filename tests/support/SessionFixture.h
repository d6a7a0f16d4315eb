/*
 * Builds a test setup around a SQLite file in a temporary folder that holds an empty books table
 * with ID, TITLE and AUTHOR_NAME. The destination DB factory is logged on to that file, and a
 * session object factory with an INI settings store in the same folder is pointed at it.
 * NewBooksSession writes a two-book XML file and returns an XML-to-table session mapping it into
 * that table. Tests use the public dir and factory members directly, and the folder goes away with
 * the object.
 */
#pragma once
// A logged-on SQLite destination, a session factory with its own settings store, and the
// books example of the session file format.
#include <sqlite3.h>

#include <memory>
#include <string>

#include "TempDir.h"
#include "app/RegistryStore.h"
#include "db/DBObjectFactory.h"
#include "session/ConvertSession.h"
#include "session/DestSetOptions.h"
#include "session/ItemMapOptions.h"
#include "session/SourceSetOptions.h"
#include "session/SessionObjectFactory.h"
#include "session/TableDestOptions.h"
#include "session/XmlSourceOptions.h"

namespace pentra::testing {

// Opens the SQLite file, creating it if needed, runs the statements and closes it; no result rows
// are read and no return code is looked at.
inline void RunSql(const std::string& database, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(database.c_str(), &db);
  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

class SessionFixture {
public:
  // Members initialize in declaration order, so dir already exists when the body creates books.db
  // and registry.ini in it.
  SessionFixture() : dbFactory_("Sqlite") {
    const std::string database = dir.Path("books.db");
    RunSql(database, "create table books (ID INTEGER, TITLE TEXT, AUTHOR_NAME TEXT)");
    dbFactory_.GetLogon().LogonFromCommandLine({{"sqlite_database", database}});
    factory = std::make_unique<TQuandorSessionObjectFactory>(std::make_unique<TIniRegistryStore>(dir.Path("registry.ini")));
    factory->SetDestDBFactory(&dbFactory_);
  }

  std::string WriteBooksXml(const std::string& name = "books.xml") const {
    return dir.Write(name,
                     "<catalog>"
                     "<book id=\"1\"><title>Dune</title><author><name>Herbert</name></author></book>"
                     "<book id=\"2\"><title>Emma</title><author><name>Austen</name></author></book>"
                     "</catalog>");
  }

  // The books example: a new 1 To 1 session as the wizard leaves it.
  std::unique_ptr<TConvertSession> NewBooksSession() const {
    TConvertTypeOptions type = TConvertTypeOptions::CreateFromTypeKey("XmlToTable");
    type.SourceStoreType = "File";
    auto session = factory->NewSession(type);
    // A dynamic_cast to a reference throws std::bad_cast when the source options are of another
    // class, so a wrong type key fails at once.
    auto& source = dynamic_cast<TXmlSourceOptions&>(session->SourceSet().SourceOptions());
    source.SetFileName(WriteBooksXml());
    source.SetDataItem("<catalog>|<book>");
    source.Sublevel = 2;
    // AfterLoad comes after the file name, data item and sublevel are set, and SelectAllColumns
    // comes after AfterLoad.
    source.AfterLoad();
    source.SelectAllColumns();
    source.MapColumns = true;
    auto& dest = dynamic_cast<TTableDestOptions&>(session->DestSet().DestOptions());
    dest.TableOptions().DestTable = "books";
    dest.TableOptions().LoadType = "Append";
    dest.AfterLoad();
    // Each selected field names one column of the books table the constructor created.
    for (const char* field : {"ID", "TITLE", "AUTHOR_NAME"}) dest.AddSelectedField({field, "", "NULL", false});
    session->RowsSelectOptions().LoadRowsType = "All";
    // Allowing zero errors means any row that fails to load fails the run.
    session->MiscOptions().ErrorsToAllow = 0;
    session->MiscOptions().LogFile = dir.Path("books.log");
    return session;
  }

  TempDir dir;
  std::unique_ptr<TConvertSessionObjectFactory> factory;

private:
  TDBObjectFactory dbFactory_;
};

}  // namespace pentra::testing
