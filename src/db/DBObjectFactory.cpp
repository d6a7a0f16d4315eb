/*
 * Builds the object set of one database kind from class names in the registry. The classes are
 * registered once, then the logon and its options are created and the dictionary is bound to the
 * logon's connection and a new dialect. The executor wraps the same connection. The dictionary
 * class is chosen by the connection's provider name; the dialect, options and table creator are
 * chosen by the kind given.
 */
#include "db/DBObjectFactory.h"

#include <mutex>

#include "app/RttiUtil.h"
#include "db/PostgresDBDictionary.h"
#include "db/PostgresDBHelper.h"
#include "db/PostgresDBLogonOption.h"
#include "db/PostgresTableCreator.h"
#include "db/SqliteDBDictionary.h"
#include "db/SqliteDBHelper.h"
#include "db/SqliteDBLogonOption.h"
#include "db/SqliteTableCreator.h"

namespace pentra {

void RegisterDBClasses() {
  // call_once keeps repeated or concurrent calls to a single registration.
  static std::once_flag once;
  std::call_once(once, [] {
    TRttiUtil::Register<TSqliteDBHelper>();
    TRttiUtil::Register<TSqliteDBDictionary>();
    TRttiUtil::Register<TSqliteDBLogonOption>();
    TRttiUtil::Register<TSqliteTableCreator>();
    TRttiUtil::Register<TPostgresDBHelper>();
    TRttiUtil::Register<TPostgresDBDictionary>();
    TRttiUtil::Register<TPostgresDBLogonOption>();
    TRttiUtil::Register<TPostgresTableCreator>();
  });
}

TDBObjectFactory::TDBObjectFactory(std::string kind) : kind_(std::move(kind)) {
  RegisterDBClasses();
  logon_ = std::make_unique<TDBLogon>(kind_, CreateLogonOption());
  TSqliteConnection& connection = logon_->Connection();
  dictionary_ = TRttiUtil::CreateAs<TDBDictionary>(
      TRttiUtil::QualifiedClassName(connection.ProviderName(), "DBDictionary"));
  dictionary_->Bind(connection, CreateDBHelper());
  executor_ = std::make_unique<TUniSqlExecutor>(connection);
}

// The executor and dictionary refer to the connection the logon owns, so they are released before
// it.
TDBObjectFactory::~TDBObjectFactory() {
  executor_.reset();
  dictionary_.reset();
  logon_.reset();
}

// Each call creates a new object that the caller owns.
std::unique_ptr<TDBHelper> TDBObjectFactory::CreateDBHelper() const {
  return TRttiUtil::CreateAs<TDBHelper>(TRttiUtil::QualifiedClassName(kind_, "DBHelper"));
}

std::unique_ptr<TDBLogonOption> TDBObjectFactory::CreateLogonOption() const {
  return TRttiUtil::CreateAs<TDBLogonOption>(TRttiUtil::QualifiedClassName(kind_, "DBLogonOption"));
}

std::unique_ptr<TTableCreator> TDBObjectFactory::CreateTableCreator() const {
  return TRttiUtil::CreateAs<TTableCreator>(TRttiUtil::QualifiedClassName(kind_, "TableCreator"));
}

}  // namespace pentra
