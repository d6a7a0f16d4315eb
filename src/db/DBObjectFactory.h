#pragma once
// The objects of one database kind: its logon (with the connection), its dictionary, its
// SQL executor, and, by the class registry, its dialect, logon options and table creator.
#include <memory>
#include <string>

#include "db/DBDictionary.h"
#include "db/DBHelper.h"
#include "db/DBLogon.h"
#include "db/TableCreator.h"
#include "db/UniSqlExecutor.h"

namespace pentra {

// Registers the SQLite and PostgreSQL classes of this module with the class registry (idempotent). The
// factory runs it itself; the program entry may run it earlier.
void RegisterDBClasses();

class TDBObjectFactory {
public:
  explicit TDBObjectFactory(std::string kind);
  ~TDBObjectFactory();

  const std::string& GetDBType() const { return kind_; }
  TDBDictionary& GetDictionary() { return *dictionary_; }
  TDBLogon& GetLogon() { return *logon_; }
  TUniSqlExecutor& GetSqlExecutor() { return *executor_; }
  TSqliteConnection& GetConnection() { return logon_->Connection(); }

  std::unique_ptr<TDBHelper> CreateDBHelper() const;
  std::unique_ptr<TDBLogonOption> CreateLogonOption() const;
  std::unique_ptr<TTableCreator> CreateTableCreator() const;

private:
  std::string kind_;
  std::unique_ptr<TDBLogon> logon_;
  std::unique_ptr<TDBDictionary> dictionary_;
  std::unique_ptr<TUniSqlExecutor> executor_;
};

}  // namespace pentra
