/*
 * Tests the SQLite script executor, connection and prepared statements against temporary
 * databases. The executor splits a script into statements and runs them in order. On the first
 * failure it throws the engine's message, adding the statement's number, line and text when the
 * script holds more than one statement, and it rolls back any transaction the script left open.
 * RunFile reads a file in blocks of a chosen size and reports failure in its outcome. The
 * connection tests cover creating files only on request, the mutex option and refused files; the
 * statement tests cover binding.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "ErrorOf.h"
#include "TempDatabase.h"
#include "TempDir.h"
#include "app/Error.h"
#include "db/UniSqlExecutor.h"

namespace pentra {
namespace {

// Steps a one-row query and returns its first column; the query must yield a row.
int64_t Count(TSqliteConnection& connection, const std::string& sql) {
  TSqliteStatement statement = connection.Prepare(sql);
  EXPECT_TRUE(statement.Step());
  return statement.ColumnInt64(0);
}

TEST(UniSqlExecutor, RunsAScriptOfManyStatements) {
  test::TTempDatabase db;
  std::string script = "create table t (id integer, name text);\n";
  script += "begin;\n";
  // The 2500 inserts run inside one transaction, and each literal doubles its quotes. The comment
  // after commit holds no statement and must not cause a failure.
  for (int i = 0; i < 2500; ++i) script += "insert into t values (" + std::to_string(i) + ", 'row ''" + std::to_string(i) + "''');\n";
  script += "commit;\n-- trailing comment\n";
  TUniSqlExecutor executor(db.Connection());
  EXPECT_TRUE(executor.Execute(script));
  EXPECT_EQ(Count(db.Connection(), "select count(*) from t"), 2500);
  // Ids 0 to 2499 sum to 2499 * 2500 / 2 = 3123750.
  EXPECT_EQ(Count(db.Connection(), "select sum(id) from t"), 2499 * 2500 / 2);
}

TEST(UniSqlExecutor, StopsAtTheFirstFailingStatementWithTheEngineMessage) {
  test::TTempDatabase db;
  TUniSqlExecutor executor(db.Connection());
  executor.Execute("create table t (id integer primary key)");
  try {
    // Statement 1 runs and stays, statement 2 fails, and statement 3 never runs; the two counts
    // below prove both.
    executor.Execute("insert into t values (1); insert into missing values (2); insert into t values (3);");
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "no such table: missing (statement 2 at line 1: insert into missing values (2);)");
  }
  EXPECT_EQ(Count(db.Connection(), "select count(*) from t"), 1);
  EXPECT_EQ(Count(db.Connection(), "select max(id) from t"), 1);
}

// The place of a failing statement is named when the script holds other statements.
TEST(UniSqlExecutor, NamesTheFailingStatementAmongOthers) {
  test::TTempDatabase db;
  TUniSqlExecutor executor(db.Connection());
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"insert into missing values (1)", "no such table: missing"},
      {"\n  insert into missing values (1);; -- alone\n", "no such table: missing"},
      {"create table t (a);\n\ninsert into missing\n values (1);", "no such table: missing (statement 2 at line 3: insert into missing)"},
      {"insert into missing values (1); create table u (a);",
       "no such table: missing (statement 1 at line 1: insert into missing values (1);)"},
      {"select 'a;b' from nowhere; select 1", "no such table: nowhere (statement 1 at line 1: select 'a;b' from nowhere;)"},
  };
  // A script of one statement gets no place in its message, even with an empty statement and a
  // comment around it. Otherwise the place gives the statement's number, the line where it starts,
  // and its text up to the end of that line, as case three shows. A semicolon inside a literal
  // does not end a statement.
  for (const auto& c : cases) EXPECT_EQ(test::ErrorOf([&] { executor.Execute(c.script); }), c.message) << c.script;
}

TEST(UniSqlExecutor, RollsBackATransactionTheFailingScriptLeftOpen) {
  test::TTempDatabase db;
  TUniSqlExecutor executor(db.Connection());
  executor.Execute("create table t (id integer primary key)");
  // The second insert breaks the primary key, so commit is never reached; the executor rolls back
  // the open transaction, undoing the first insert too.
  EXPECT_THROW(executor.Execute("begin; insert into t values (1); insert into t values (1); commit;"), Error);
  EXPECT_FALSE(db.Connection().InTransaction());
  EXPECT_EQ(Count(db.Connection(), "select count(*) from t"), 0);
}

// A script file read in blocks: statements, literals, comments and a trigger's body span the
// blocks' ends; places and offsets are those of the whole file, whatever the block size.
TEST(UniSqlExecutor, RunsAFileReadInBlocks) {
  // The trigger's body holds a semicolon inside begin and end yet counts as one statement, and one
  // literal spans a line break.
  const std::string body =
      "create table t (id integer primary key, name text);\n"
      "create table seen (id);\n"
      "create trigger keep after insert on t begin insert into seen values (new.id); end;\n"
      "/* a comment; with a semicolon */ insert into t values (1, 'one;\nstill one');\n"
      "-- a line comment;\n"
      "insert into t values (2, 'caf\xC3\xA9 \xE2\x82\xAC');\n";
  struct Case {
    const char* what;
    std::string file;
    std::string error;  // the whole message; empty when the script runs
    int64_t rows;       // rows in t after the run
  } cases[] = {
      {"statements spanning blocks", body, "", 2},
      {"a byte order mark is skipped", "\xEF\xBB\xBF" + body, "", 2},
      {"a failing statement in a later block names its number and line",
       body + "\n\ninsert into t values (1, 'again');\ninsert into t values (3, 'three');\n",
       "UNIQUE constraint failed: t.id (statement 6 at line 10: insert into t values (1, 'again');)", 2},
      {"a NUL byte in a later block is refused with its offset in the file", body + "select 1;" + '\0',
       "The script holds a NUL byte at offset " + std::to_string(body.size() + 9) + "; nothing was run.", -1},
      {"a byte that is not UTF-8 in a later block", body + "select 'x\xFF';",
       "The script is not UTF-8 text: the byte at offset " + std::to_string(body.size() + 9) +
           " starts no UTF-8 character; nothing was run. Save the script as UTF-8.",
       -1},
  };
  pentra::testing::TempDir dir;
  for (const Case& c : cases) {
    // A block of one byte splits every keyword, literal and multi-byte character, yet results must
    // match those of the default block size.
    for (const size_t blockBytes : {size_t{1}, size_t{3}, size_t{16}, kScriptBlockBytes}) {
      SCOPED_TRACE(std::string(c.what) + ", blocks of " + std::to_string(blockBytes));
      test::TTempDatabase db;
      const TScriptOutcome outcome = TUniSqlExecutor(db.Connection()).RunFile(dir.Write("s.sql", c.file), {}, blockBytes);
      EXPECT_EQ(outcome.error, c.error);
      const int64_t tables = Count(db.Connection(), "select count(*) from sqlite_master where name = 't'");
      // When a refused script ran nothing, t does not exist and -1 stands for that.
      EXPECT_EQ(tables ? Count(db.Connection(), "select count(*) from t") : -1, c.rows);
      // The trigger copies each id into seen, so seen must hold as many rows as t.
      if (c.rows > 0) EXPECT_EQ(Count(db.Connection(), "select count(*) from seen"), c.rows);
    }
  }
}

TEST(SqliteConnection, OpensOnlyExistingFilesUnlessAskedToCreate) {
  test::TTempFolder folder;
  TSqliteConnection connection;
  // Without ForceCreateDatabase, a missing file is an error and no file is left behind.
  connection.SetDatabase(folder.File("missing.db"));
  EXPECT_THROW(connection.Open(), Error);
  EXPECT_FALSE(std::filesystem::exists(folder.File("missing.db")));
  connection.SetSpecificOption("ForceCreateDatabase", "True");
  connection.Open();
  EXPECT_TRUE(connection.Connected());
  EXPECT_TRUE(std::filesystem::exists(folder.File("missing.db")));
}

TEST(SqliteConnection, OpensWithoutTheLockPerCallOnlyWhenOneThreadUsesIt) {
  test::TTempFolder folder;
  // Both passes open the same file; the second finds it already created.
  for (const bool oneThread : {false, true}) {
    TSqliteConnection connection;
    connection.SetDatabase(folder.File("threads.db"));
    connection.SetSpecificOption("ForceCreateDatabase", "True");
    connection.SetOneThreadAtATime(oneThread);
    connection.Open();
    // SQLite gives a connection opened without its lock no mutex
    EXPECT_EQ(sqlite3_db_mutex(connection.Handle()) == nullptr, oneThread);
  }
}

TEST(SqliteConnection, RefusesAFileThatIsNoDatabaseAndAPassword) {
  test::TTempFolder folder;
  const std::string path = folder.File("text.db");
  FILE* file = fopen(path.c_str(), "w");
  fputs("this is not a database file, just some text that is long enough to fill a header", file);
  fclose(file);
  TSqliteConnection connection;
  connection.SetDatabase(path);
  // A file whose header is not SQLite's is refused at Open, and the connection stays closed.
  EXPECT_THROW(connection.Open(), Error);
  EXPECT_FALSE(connection.Connected());

  connection.SetDatabase(folder.File("plain.db"));
  connection.SetSpecificOption("ForceCreateDatabase", "True");
  // A password is refused even for a new plain database.
  connection.SetPassword("secret");
  try {
    connection.Open();
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_NE(std::string(error.what()).find("Encrypted databases are not supported"), std::string::npos);
  }
}

TEST(SqliteStatement, BindsAnEmptyTextAsEmptyNotNull) {
  test::TTempDatabase db;
  db.Exec("create table t (a text)");
  TSqliteStatement insert = db.Connection().Prepare("insert into t values (?)");
  for (const TBindLifetime lifetime : {TBindLifetime::Static, TBindLifetime::Transient}) {
    // A default string_view has a null data pointer, yet binding it must give an empty text, not
    // NULL, with either lifetime.
    insert.BindText(1, std::string_view(), lifetime);
    EXPECT_FALSE(insert.Step());
    insert.Reset();
  }
  TSqliteStatement select = db.Connection().Prepare("select count(*) from t where a = ''");
  ASSERT_TRUE(select.Step());
  // Both rows equal the empty string, so neither became NULL.
  EXPECT_EQ(select.ColumnInt64(0), 2);
}

TEST(SqliteStatement, BindsFromBuffersAndIsReused) {
  test::TTempDatabase db;
  db.Exec("create table t (a text, b integer, c real, d text)");
  TSqliteStatement insert = db.Connection().Prepare("insert into t values (:a, :b, :c, :d)");
  // Parameters are numbered from 1 in order of appearance, so :c is 3.
  ASSERT_EQ(insert.ParameterIndex(":c"), 3);
  std::string buffer = "first";
  for (int i = 0; i < 3; ++i) {
    // The buffer changes only after Step and Reset, so the rows store first, then next twice.
    insert.BindText(1, buffer, TBindLifetime::Static);
    // 1 << 40 does not fit in 32 bits, so this value checks the 64-bit binding.
    insert.BindInt64(2, int64_t{1} << 40);
    insert.BindDouble(3, 1.5 * i);
    insert.BindNull(4);
    EXPECT_FALSE(insert.Step());
    insert.Reset();
    buffer = "next";
  }
  TSqliteStatement select = db.Connection().Prepare("select a, b, c, d from t order by rowid");
  ASSERT_TRUE(select.Step());
  EXPECT_EQ(select.ColumnText(0), "first");
  EXPECT_EQ(select.ColumnInt64(1), int64_t{1} << 40);
  EXPECT_TRUE(select.ColumnIsNull(3));
  ASSERT_TRUE(select.Step());
  EXPECT_EQ(select.ColumnText(0), "next");
  // The second row was bound with i = 1, so c is 1.5 * 1 = 1.5.
  EXPECT_DOUBLE_EQ(select.ColumnDouble(2), 1.5);
}

}  // namespace
}  // namespace pentra
