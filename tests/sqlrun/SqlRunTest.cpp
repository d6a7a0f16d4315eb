// Running SQL text on a database: scripts with their running total, the first failing
// statement, results read in blocks, record counts, and stopping a statement.
#include <gtest/gtest.h>

#include <future>

#include "TempDir.h"
#include "db/SqliteConnection.h"
#include "sqlrun/GridSelectOptions.h"
#include "sqlrun/SqlExecution.h"
#include "sqlrun/SqlRun.h"
#include "sqlrun/SqlRunView.h"

using namespace pentra;

namespace {

// Tests running SQL text on one SQLite file, both directly through RunSqlText and through
// TSqlExecution, whose Run, Fetch and ApplyEdits answer through callbacks that the fixture's
// helpers turn into blocking waits with a promise. A test opens the database, runs text, then
// checks running totals, the error naming the failing statement, the rows read in blocks, or the
// memo lines RunView builds from a result. kEndlessCount counts to a billion, so only a stop or a
// cancel ends it within a test.
constexpr const char* kEndlessCount =
    "with recursive c(x) as (select 1 union all select x + 1 from c where x < 1000000000) select count(*) from c";

// Each test gets a fresh temporary directory and an open connection to test.db with a table t;
// noStop is never set and only fills the stop flag RunSqlText requires.
class SqlRunTest : public ::testing::Test {
protected:
  SqlRunTest() {
    connection.SetDatabase(dir.Path("test.db"));
    // The directory starts empty, so Open must be allowed to create the file.
    connection.SetSpecificOption("ForceCreateDatabase", "True");
    connection.Open();
    // The tests' database need not survive a power cut.
    connection.ExecSql("pragma synchronous = off");
    // id is an integer primary key and so the table's rowid, and data holds the blobs the block
    // and edit tests read back.
    connection.ExecSql("create table t (id integer primary key, name text, data blob)");
  }

  // The table name is pasted into the SQL, so only the tests' own names go here; count(*) always
  // gives one row, so a single Step suffices.
  int64_t Count(const std::string& table) {
    TSqliteStatement statement = connection.Prepare("select count(*) from " + table);
    statement.Step();
    return statement.ColumnInt64(0);
  }

  TSqlRunOutcome Run(const std::string& text, std::vector<int64_t>* progress = nullptr) {
    // The progress callback appends each running total when a vector is given; with noStop the
    // script ends only at its end or its first error.
    return RunSqlText(connection, text, true, [progress](int64_t total) { if (progress) progress->push_back(total); }, noStop);
  }

  // Runs through an execution and waits for its result.
  TSqlRunResult RunAndWait(TSqlExecution& execution, const std::string& text) {
    // The promise lives on this frame, and get waits for the done callback, so the callback has
    // fired before the promise goes out of scope.
    std::promise<TSqlRunResult> done;
    execution.Run(text, true, nullptr, [&done](TSqlRunResult result) { done.set_value(std::move(result)); });
    return done.get_future().get();
  }

  std::vector<TSqlFetchResult> FetchAndWait(TSqlExecution& execution, size_t rows) {
    std::promise<void> done;
    std::vector<TSqlFetchResult> blocks;
    execution.Fetch(rows, [&](TSqlFetchResult block) {
      // The flag is read before the block is moved into the vector, and only the last block
      // fulfils the promise, so it is set once.
      const bool last = block.last;
      blocks.push_back(std::move(block));
      if (last) done.set_value();
    });
    done.get_future().get();
    return blocks;
  }

  pentra::testing::TempDir dir;
  TSqliteConnection connection;
  std::atomic<bool> noStop{false};
};

}  // namespace

// Progress comes at each full thousand of the running total: 2500 inserts report 1000 and 2000,
// and no third report follows because no third thousand is reached.
TEST_F(SqlRunTest, ScriptOfSingleRowInsertsReportsEveryThousand) {
  std::string script;
  for (int i = 1; i <= 2500; ++i) script += "insert into t (name) values ('row " + std::to_string(i) + "');\n";
  std::vector<int64_t> progress;
  const TSqlRunOutcome outcome = Run(script, &progress);
  EXPECT_FALSE(outcome.failed) << outcome.error;
  EXPECT_EQ(progress, (std::vector<int64_t>{1000, 2000}));
  EXPECT_EQ(outcome.affected, 2500);
  EXPECT_FALSE(outcome.result);
}

TEST_F(SqlRunTest, StatementsThatChangeNoRowsAddNothing) {
  // Only the two-row insert and the one-row update count, 2 + 1 = 3; create table, create index,
  // the select and a delete from the empty u add nothing.
  const TSqlRunOutcome outcome = Run(
      "insert into t (name) values ('a'), ('b'); create table u (x); update t set name = 'c' where id = 1; "
      "create index ix on t (name); select * from t; delete from u");
  EXPECT_FALSE(outcome.failed) << outcome.error;
  EXPECT_EQ(outcome.affected, 3);
}

TEST_F(SqlRunTest, FailingStatementKeepsTheOnesBeforeAndStopsTheScript) {
  const TSqlRunOutcome outcome = Run(
      "insert into t (name) values ('first');\ninsert into missing values (1);\ninsert into t (name) values ('third');");
  EXPECT_TRUE(outcome.failed);
  // The message is followed by the statement's number, its line and its text; the third statement
  // never runs, so one row is affected and t holds one row.
  EXPECT_EQ(outcome.error, "no such table: missing (statement 2 at line 2: insert into missing values (1);)");
  EXPECT_EQ(outcome.affected, 1);
  EXPECT_EQ(Count("t"), 1);

  // A result built by hand, as the window would receive it: 20 milliseconds shows as "0.02
  // seconds. ", the error comes first and flagged, and the affected count is third.
  const TSqlRunView view = RunView([&] {
    TSqlRunResult result;
    result.failed = true;
    result.error = outcome.error;
    result.affected = outcome.affected;
    result.milliseconds = 20;
    return result;
  }());
  ASSERT_EQ(view.memo.size(), 4u);
  EXPECT_FALSE(view.showGrid);
  EXPECT_EQ(view.memo[0].text, outcome.error);
  EXPECT_TRUE(view.memo[0].error);
  EXPECT_EQ(view.memo[2].text, "1 Affected");
  EXPECT_FALSE(view.memo[2].error);
  EXPECT_EQ(view.memo[3].text, "0.02 seconds. ");
}

// A query stopped (or failing) before its grid opened says so with the rows it fetched,
// never "Affected", which counts changed rows.
TEST(SqlRunView, AQueryThatDidNotReachItsGridCountsItsFetchedRows) {
  struct Case {
    bool stopped;
    const char* line;
  } cases[] = {{true, "Stopped after 0 row(s) fetched"}, {false, "0 row(s) fetched"}};
  for (const Case& c : cases) {
    TSqlRunResult result;
    result.failed = true;
    result.query = true;
    result.stopped = c.stopped;
    result.error = "interrupted (statement 1 at line 1: select count(*) from c)";
    const TSqlRunView view = RunView(result);
    EXPECT_FALSE(view.showGrid);
    ASSERT_EQ(view.memo.size(), 4u);
    EXPECT_EQ(view.memo[0].text, result.error);
    EXPECT_EQ(view.memo[2].text, c.line);
  }
}

TEST_F(SqlRunTest, ResultsAndTheirRecordCounts) {
  // Three rows for the cases below to count.
  Run("insert into t (name) values ('a'), ('b'), ('c')");
  struct Case {
    const char* text;
    bool counted;
    int64_t records;
  } cases[] = {
      {"select * from t;  -- all rows", true, 3},
      {"pragma table_info('t')", false, 0},                                    // a pragma is not counted
      {"create temp table v (x); insert into v values (1); select * from v", true, 1},  // a script's last result
      {"with c as (select name from t) select * from c where name > 'a'", true, 2},
  };
  for (const Case& c : cases) {
    TSqlRunOutcome outcome = Run(c.text);
    ASSERT_FALSE(outcome.failed) << c.text << ": " << outcome.error;
    ASSERT_TRUE(outcome.result) << c.text;
    // countRecords tells whether the window should count the result's rows; CountRecords reruns
    // the result's own SQL, so the CTE case gives 2, for 'b' and 'c'.
    EXPECT_EQ(outcome.countRecords, c.counted) << c.text;
    if (c.counted) {
      EXPECT_EQ(CountRecords(connection, outcome.result->Sql(), noStop), c.records) << c.text;
    }
  }
}

TEST_F(SqlRunTest, ResultIsReadInBlocksWithItsValues) {
  Run("insert into t (name, data) values ('a', x'00ff'), (null, null)");
  for (int i = 0; i < 600; ++i) connection.ExecSql("insert into t (name) values ('n')");
  TSqlExecution execution(connection);
  // 602 rows in all, two inserted first and 600 after; the first block is full and the rest waits
  // for Fetch.
  const TSqlRunResult result = RunAndWait(execution, "select id, name, data, 1.5 as f from t");
  ASSERT_FALSE(result.failed) << result.error;
  EXPECT_EQ(result.columns, (std::vector<std::string>{"id", "name", "data", "f"}));
  EXPECT_EQ(result.firstRows.Rows(), TSqlExecution::kBlockRows);
  EXPECT_FALSE(result.atEnd);

  TResultRows rows;
  rows.SetColumns(result.columns);
  rows.Append(result.firstRows);
  for (TSqlFetchResult& block : FetchAndWait(execution, 10000)) rows.Append(std::move(block.rows));
  EXPECT_EQ(rows.RowCount(), 602u);
  EXPECT_EQ(rows.Cell(0, 0).type, TCellType::Integer);
  // A blob reads as upper-case hexadecimal, a NULL keeps its type, and the constant 1.5 is in
  // every row down to the last, index 601.
  EXPECT_EQ(CellText(rows.Cell(0, 2)), "00FF");
  EXPECT_EQ(rows.Cell(1, 1).type, TCellType::Null);
  EXPECT_EQ(CellText(rows.Cell(601, 3)), "1.5");
  EXPECT_EQ(CellText(rows.Cell(300, 1)), "n");
}

TEST_F(SqlRunTest, StopEndsTheRunningStatementOnly) {
  for (int i = 0; i < 600; ++i) connection.ExecSql("insert into t (name) values ('n')");
  // Another window is half way through a result on the same connection.
  TSqlExecution other(connection);
  // The other execution keeps its result open on the same connection, so Stop must end only the
  // statement of its own execution.
  const TSqlRunResult otherFirst = RunAndWait(other, "select name from t");
  ASSERT_FALSE(otherFirst.atEnd);

  TSqlExecution execution(connection);
  std::promise<TSqlRunResult> done;
  execution.Run(kEndlessCount, true, nullptr, [&done](TSqlRunResult r) { done.set_value(std::move(r)); });
  // Stop may land before the statement starts, hence the two accepted errors below.
  execution.Stop();
  const TSqlRunResult stopped = done.get_future().get();
  EXPECT_TRUE(stopped.failed);
  // Stopped while it ran, or before it began.
  EXPECT_TRUE(stopped.error == "interrupted" ||
              stopped.error.starts_with("Stopped before statement 1 at line 1: with recursive"))
      << stopped.error;

  // The connection goes on: the same window runs statements again and the other one reads
  // the rest of its result.
  const TSqlRunResult again = RunAndWait(execution, "select count(*) from t");
  ASSERT_FALSE(again.failed) << again.error;
  EXPECT_EQ(CellText(again.firstRows.Cell(0, 0)), "600");
  size_t rest = 0;
  // The other execution's blocks carry no error and bring its total to all 600 rows.
  for (const TSqlFetchResult& block : FetchAndWait(other, 1000)) {
    EXPECT_EQ(block.error, "");
    rest += block.rows.Rows();
  }
  EXPECT_EQ(otherFirst.firstRows.Rows() + rest, 600u);
}

TEST_F(SqlRunTest, CancelEndsTheRunningStatementAndDropsTheWaitingOnes) {
  TSqlExecution execution(connection);
  // A thousand rows first, so that the test knows when the endless statement has begun.
  const std::string script =
      "insert into t (name) with recursive c(x) as (select 1 union all select x + 1 from c where x < 1000) "
      "select 'x' from c;\n" + std::string(kEndlessCount);
  std::promise<void> begun;
  std::string error;
  // The first progress report comes once the first statement has inserted its thousand rows, so
  // the endless count is next or running when the test cancels.
  execution.Run(script, true, [&begun](int64_t) { begun.set_value(); }, [&error](TSqlRunResult r) { error = r.error; });
  bool fetched = false;
  // This fetch is queued behind the running script; Cancel drops it, so its callback never fires.
  execution.Fetch(10, [&fetched](TSqlFetchResult) { fetched = true; });
  begun.get_future().get();
  // Cancel returns only when the execution is idle, with the done callback already having set the
  // error.
  execution.Cancel();
  EXPECT_FALSE(execution.Busy());
  EXPECT_TRUE(error.starts_with("interrupted (statement 2 at line 2: ") ||
              error.starts_with("Stopped before statement 2 at line 2: "))
      << error;
  EXPECT_FALSE(fetched);
  // The first statement's thousand rows stay; only the count was ended.
  EXPECT_EQ(Count("t"), 1000);
}

TEST_F(SqlRunTest, EditsOfAPlainSelectAreWrittenByRowIdInOneTransaction) {
  connection.ExecSql("create table people (name text not null, city text)");
  connection.ExecSql("insert into people values ('Ann', 'Oslo'), ('Bob', 'Rome'), ('Cy', 'Lima')");
  TSqlExecution execution(connection);
  connection.ExecSql("create table other (city text)");
  TSqlRunResult result = RunAndWait(
      execution, "select name, upper(city) as town, city, (select city from other) as elsewhere from people where name > 'A'");
  ASSERT_FALSE(result.failed) << result.error;
  EXPECT_EQ(result.columns, (std::vector<std::string>{"name", "town", "city", "elsewhere"}));
  // Plain columns of the one table are editable; upper(city) and the subquery are expressions and
  // are not.
  EXPECT_EQ(result.editable, (std::vector<bool>{true, false, true, false}));
  const int64_t bob = result.firstRows.RowId(1);
  const int64_t cy = result.firstRows.RowId(2);

  const auto apply = [&](std::vector<TFieldEdit> edits) {
    std::promise<std::string> done;
    execution.ApplyEdits(std::move(edits), [&done](std::string error) { done.set_value(std::move(error)); });
    return done.get_future().get();
  };
  // A TFieldEdit gives the row's rowid, the column's index in the result and the new value: column
  // 2 is city, column 0 is name.
  EXPECT_EQ(apply({{bob, 2, "Turin"}, {cy, 0, "Cyd"}}), "");
  TSqliteStatement read = connection.Prepare("select group_concat(name || ':' || city, ' ') from people");
  read.Step();
  EXPECT_EQ(read.ColumnText(0), "Ann:Oslo Bob:Turin Cyd:Lima");

  // A failing value writes none of the others; an expression column is refused.
  connection.ExecSql("create trigger no_paris before update on people when new.city = 'Paris' "
                     "begin select raise(abort, 'no Paris'); end");
  // The trigger refuses Paris, and because both edits go in one transaction, Bob keeps his name
  // too.
  EXPECT_EQ(apply({{bob, 0, "Bo"}, {cy, 2, "Paris"}}), "no Paris");
  // Column index 1, the town expression, is refused; the message numbers columns from 1.
  EXPECT_EQ(apply({{bob, 1, "x"}}), "The column 2 of this result cannot be changed.");
  read.Reset();
  read.Step();
  EXPECT_EQ(read.ColumnText(0), "Ann:Oslo Bob:Turin Cyd:Lima");

  // Other results are read-only.
  result = RunAndWait(execution, "select name, count(*) from people group by name");
  EXPECT_EQ(result.editable, (std::vector<bool>{false, false}));
}

// The rowid an editable result carries comes after the query's own columns: positional
// terms keep their meaning.
TEST_F(SqlRunTest, PositionalTermsKeepTheQuerysColumns) {
  connection.ExecSql("create table p (name text, age integer)");
  connection.ExecSql("insert into p values ('Carol', 30), ('Alice', 50), ('Bob', 40)");
  TSqlExecution execution(connection);
  struct Case {
    const char* text;
    const char* first;  // the first row, its values joined with blanks
  } cases[] = {
      {"select name, age from p order by 2 desc limit 1", "Alice 50"},
      {"select age, name from p order by 2", "50 Alice"},
      {"select * from p order by 2, 1", "Carol 30"},
      {"select name, age from p where age > 35 order by 1 desc", "Bob 40"},
  };
  for (const Case& c : cases) {
    const TSqlRunResult result = RunAndWait(execution, c.text);
    ASSERT_FALSE(result.failed) << c.text << ": " << result.error;
    EXPECT_EQ(result.editable, (std::vector<bool>{true, true})) << c.text;
    ASSERT_GT(result.firstRows.Rows(), 0u) << c.text;
    EXPECT_EQ(CellText(result.firstRows.Cell(0, 0)) + " " + CellText(result.firstRows.Cell(0, 1)), c.first) << c.text;
  }
}

// An edit changes its own row and no other, whatever the table calls its columns; values the
// user did not change keep their type.
TEST_F(SqlRunTest, EditsChangeExactlyTheirRow) {
  // In r2, r4 and r5 columns take the rowid's names, with duplicate values, yet the edit must
  // reach the real row.
  connection.ExecSql("create table r2 (rowid int, name text)");
  connection.ExecSql("insert into r2 values (7, 'a'), (7, 'b')");
  connection.ExecSql("create table r4 (rowid text, name text)");
  connection.ExecSql("insert into r4 values ('7', 'a'), ('7', 'b')");
  connection.ExecSql("create table r5 (oid int, rowid int, name text)");
  connection.ExecSql("insert into r5 values (7, 7, 'a'), (7, 7, 'b')");
  connection.ExecSql("create table r3 (rowid int, _rowid_ int, oid int, name text)");
  connection.ExecSql("insert into r3 values (1, 1, 1, 'a')");
  TSqlExecution execution(connection);
  const auto apply = [&](std::vector<TFieldEdit> edits) {
    std::promise<std::string> done;
    execution.ApplyEdits(std::move(edits), [&done](std::string error) { done.set_value(std::move(error)); });
    return done.get_future().get();
  };
  const auto state = [&](const std::string& sql) {
    TSqliteStatement read = connection.Prepare(sql);
    read.Step();
    return read.ColumnText(0);
  };
  for (const char* table : {"r2", "r4", "r5"}) {
    SCOPED_TRACE(table);
    const TSqlRunResult result = RunAndWait(execution, std::string("select name from ") + table + " order by name");
    ASSERT_FALSE(result.failed) << result.error;
    ASSERT_EQ(result.editable, std::vector<bool>{true});
    // The rows are ordered by name, so row 0 is 'a'; only it becomes 'z', which gives "z b" in
    // rowid order.
    EXPECT_EQ(apply({{result.firstRows.RowId(0), 0, "z"}}), "");
    EXPECT_EQ(state(std::string("select group_concat(name, ' ') from (select name from ") + table + " order by _rowid_)"), "z b");
  }
  // A table that takes every name of the rowid for columns of its own cannot be edited.
  EXPECT_EQ(RunAndWait(execution, "select * from r3").editable, (std::vector<bool>{false, false, false, false}));

  // A blob cell is posted as a blob from its hexadecimal digits; what was not changed stays.
  connection.ExecSql("insert into t (id, name, data) values (1, null, x'00ff')");
  const TSqlRunResult blobs = RunAndWait(execution, "select name, data from t");
  ASSERT_EQ(blobs.editable, (std::vector<bool>{true, true}));
  // The last field marks the value as a blob: blanks between the digits and lower-case digits are
  // accepted, so "0A 0b" writes 0A0B, and the untouched NULL name stays NULL.
  EXPECT_EQ(apply({{blobs.firstRows.RowId(0), 1, "0A 0b", true}}), "");
  EXPECT_EQ(state("select typeof(name) || ' ' || typeof(data) || ' ' || hex(data) from t"), "null blob 0A0B");
  // Three digits cannot form whole bytes, so the edit is refused and the earlier 0A0B stays.
  EXPECT_EQ(apply({{blobs.firstRows.RowId(0), 1, "0A0", true}}),
            "The value of data holds a blob: \"0A0\" is not an even number of hexadecimal digits; nothing was written.");
  EXPECT_EQ(state("select hex(data) from t"), "0A0B");
}

// A result open in a window holds no read transaction between its blocks: another
// connection (an import of this program) commits meanwhile, and the rest of the result
// reads on.
TEST_F(SqlRunTest, AnOpenResultLetsOthersWrite) {
  for (int i = 0; i < 600; ++i) connection.ExecSql("insert into t (name) values ('n')");
  TSqlExecution execution(connection);
  const TSqlRunResult first = RunAndWait(execution, "select id, name from t order by id");
  ASSERT_FALSE(first.atEnd);

  TSqliteConnection writer;
  writer.SetDatabase(dir.Path("test.db"));
  writer.Open();
  // With a 50 ms busy timeout, a read lock held by the open result would make this commit fail
  // quickly rather than wait.
  writer.ExecSql("pragma busy_timeout = 50");
  writer.ExecSql("begin");
  writer.ExecSql("insert into t (name) values ('written meanwhile')");
  EXPECT_NO_THROW(writer.ExecSql("commit"));

  size_t rows = first.firstRows.Rows();
  std::string last;
  for (const TSqlFetchResult& block : FetchAndWait(execution, 10000)) {
    EXPECT_EQ(block.error, "");
    rows += block.rows.Rows();
    if (block.rows.Rows() > 0) last = CellText(block.rows.Cell(block.rows.Rows() - 1, 1));
  }
  // 600 rows plus the one written meanwhile, read in id order, so the new row comes last.
  EXPECT_EQ(rows, 601u);
  EXPECT_EQ(last, "written meanwhile");
}

TEST(GridSelectOptions, CopyFormats) {
  TResultRows rows;
  rows.SetColumns({"id", "name"});
  TRowBlock block(2);
  block.AddValue(TCellType::Integer, "1");
  block.AddValue(TCellType::Text, "Ann");
  block.AddValue(TCellType::Integer, "2");
  block.AddValue(TCellType::Null, "");
  rows.Append(std::move(block));

  // CopyText takes the rows, the current row and column (0 and 1 here) and copies whatever the
  // last Select call chose.
  TDBGridSelectOptions options;
  struct Case {
    void (TDBGridSelectOptions::*select)();
    const char* expected;
  } cases[] = {
      {&TDBGridSelectOptions::SelectAll, "id\tname\r\n1\tAnn\r\n2\t\r\n"},
      {&TDBGridSelectOptions::SelectColumn, "name\r\nAnn\r\n\r\n"},
      {&TDBGridSelectOptions::SelectRecord, "1\tAnn"},
      {&TDBGridSelectOptions::SelectCell, "Ann"},
  };
  for (const Case& c : cases) {
    (options.*c.select)();
    EXPECT_EQ(options.CopyText(rows, 0, 1), c.expected);
  }
  // As SQL values NULL and empty text differ, and quotes and blobs read back as they were.
  TResultRows values;
  values.SetColumns({"a", "b", "c", "d", "e"});
  TRowBlock row(5);
  row.AddValue(TCellType::Null, "");
  row.AddValue(TCellType::Text, "");
  row.AddValue(TCellType::Text, "it's");
  row.AddValue(TCellType::Float, "1.5");
  row.AddValue(TCellType::Blob, std::string_view("\x00\xff", 2));
  values.Append(std::move(row));
  options.SelectRecord();
  EXPECT_EQ(options.CopyText(values, 0, 0), "\t\tit's\t1.5\t00FF");
  // In the SQL form a NULL is NULL and empty text is '', a quote is doubled and a blob becomes an
  // X'' literal.
  EXPECT_EQ(options.CopyText(values, 0, 0, TCopyForm::SqlValues), "NULL\t''\t'it''s'\t1.5\tX'00FF'");
  // With no rows there is nothing to copy.
  EXPECT_FALSE(options.CopyText(TResultRows(), 0, 0));
}

TEST(GridSelectOptions, IndicatorWidth) {
  // With the same second argument, a five-digit first argument gives a wider indicator than a
  // one-digit one.
  EXPECT_EQ(IndicatorWidth(9, 8), 30);
  EXPECT_EQ(IndicatorWidth(12345, 8), 51);
}
