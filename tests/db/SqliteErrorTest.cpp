// The statement layer keeps SQLite's result code on the errors it raises, and tells a
// database that failed from a statement that failed on its own values.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>

#include "FaultVfs.h"
#include "TempDatabase.h"
#include "db/SqliteError.h"

namespace pentra {
namespace {

using test::TTempDatabase;

struct ErrorCase {
  const char* name;
  std::function<void(TTempDatabase&, testing::FaultVfs&)> action;
  int resultCode;
  bool databaseFailure;
  const char* message;
};

TEST(SqliteErrorTest, KeepsTheResultCodeAndTellsDatabaseFailures) {
  const auto insert = [](TTempDatabase& db, const char* values) {
    TSqliteStatement statement = db.Connection().Prepare(std::string("insert into t (rowid, v) values ") + values);
    statement.Execute();
  };
  const ErrorCase cases[] = {
      {"unique", [&](TTempDatabase& db, testing::FaultVfs&) { insert(db, "(1, 'a')"); }, SQLITE_CONSTRAINT_ROWID,
       false, "UNIQUE constraint failed: t.rowid"},
      {"check", [&](TTempDatabase& db, testing::FaultVfs&) { insert(db, "(2, 'bad')"); }, SQLITE_CONSTRAINT_CHECK, false,
       "CHECK constraint failed: v <> 'bad'"},
      {"mismatch", [&](TTempDatabase& db, testing::FaultVfs&) { insert(db, "('x', 'a')"); }, SQLITE_MISMATCH, false,
       "datatype mismatch"},
      {"sql", [](TTempDatabase& db, testing::FaultVfs&) { db.Connection().Prepare("select * from nowhere"); },
       SQLITE_ERROR, false, "no such table: nowhere"},
      {"bind", [](TTempDatabase& db, testing::FaultVfs&) { db.Connection().Prepare("select ?").BindNull(2); },
       SQLITE_RANGE, false, "column index out of range"},
      {"full",
       [&](TTempDatabase& db, testing::FaultVfs& vfs) {
         vfs.FillDisk();
         insert(db, "(3, 'a')");
       },
       SQLITE_FULL, true, "database or disk is full"},
      {"sync",
       [&](TTempDatabase& db, testing::FaultVfs& vfs) {
         vfs.FailSyncs(SQLITE_IOERR_FSYNC);
         insert(db, "(3, 'a')");
       },
       SQLITE_IOERR_FSYNC, true, "disk I/O error"},
      {"locked",
       [](TTempDatabase& db, testing::FaultVfs&) {
         TSqliteConnection holder;
         holder.SetDatabase(db.Connection().Database());
         holder.Open();
         holder.ExecSql("BEGIN IMMEDIATE");
         db.Exec("BEGIN IMMEDIATE");
       },
       SQLITE_BUSY, true, "database is locked"},
      {"not a database",
       [](TTempDatabase& db, testing::FaultVfs&) {
         const std::string path = db.Folder().File("text.db");
         std::ofstream(path) << std::string(4096, 'x');
         TSqliteConnection connection;
         connection.SetDatabase(path);
         connection.Open();
       },
       SQLITE_NOTADB, true, "file is not a database"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FaultVfs vfs;
    TTempDatabase db;
    db.Exec("create table t (v text check (v <> 'bad'))");
    db.Exec("insert into t (rowid, v) values (1, 'a')");
    try {
      c.action(db, vfs);
      ADD_FAILURE() << "no error";
    } catch (const TSqliteError& e) {
      EXPECT_EQ(e.ResultCode(), c.resultCode);
      EXPECT_EQ(e.IsDatabaseFailure(), c.databaseFailure);
      EXPECT_STREQ(e.what(), c.message);
    }
    vfs.Heal();
  }
}

}  // namespace
}  // namespace pentra
