// The session executor over real sessions: stopping in the middle of a set, the per-item
// table of an N To 1 run, the report lines, and the terminal's progress line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "FaultVfs.h"
#include "SessionFixture.h"
#include "run/BatchOutputer.h"
#include "run/ConvertSessionExecutor.h"
#include "run/LogConvertOutputer.h"
#include "run/TerminalProgress.h"

namespace pentra {
namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using testing::SessionFixture;
namespace fs = std::filesystem;

// Builds a catalog of count books with ids first to first+count-1. For example, Books(10, 2) gives
// ids 10 and 11.
std::string Books(int first, int count) {
  std::string xml = "<catalog>";
  for (int i = first; i < first + count; ++i) xml += "<book id=\"" + std::to_string(i) + "\"><title>T</title></book>";
  return xml + "</catalog>";
}

// The lines the executor reports, without a log file.
class RecordingOutputer : public TLogConvertOutputer {
public:
  // Keeps every reported line so tests can look for lines as a set, in any order.
  void Output(std::string_view text) override { lines.emplace_back(text); }
  std::vector<std::string> lines;
};

// Records each call as a string in call order, so ElementsAre checks both the order and which
// calls happen. A failed item, for example, gets no "rows" entry.
class RecordingBatchOutputer : public TBatchOutputer {
public:
  void SetSourceName(std::string_view name) override { calls.push_back("source " + std::string(name)); }
  void SetState(std::string_view state) override { calls.push_back("state " + std::string(state)); }
  void SetRows(int rows) override { calls.push_back("rows " + std::to_string(rows)); }
  void SetDestName(std::string_view name) override { calls.push_back("dest " + std::string(name)); }
  void Start() override { calls.push_back("start"); }
  void SetCount(int items) override { calls.push_back("count " + std::to_string(items)); }
  void Finish(long long totalRows) override { calls.push_back("finish " + std::to_string(totalRows)); }
  void ShowMessage(std::string_view text) override { calls.push_back("message " + std::string(text)); }
  std::vector<std::string> calls;
};

// The session reads every *.xml in the folder "in" and takes each book under catalog as one row of
// table books, with an integer ID and a text TITLE.
std::unique_ptr<TConvertSession> FolderSession(const SessionFixture& f) {
  const std::string file = f.dir.Write("set.xin", "[Load]\r\nConvertType=XmlSetToTable\r\nSourceType=XmlSet\r\n"
                                                  "DestType=Table\r\nDataFolder=" + f.dir.Path("in") + "\r\n"
                                                  "Filter=*.xml\r\nDataItem=<catalog>|<book>\r\nDestTable=books\r\n"
                                                  "DestFields=ID*integer**|TITLE*text**\r\nLoadType=0\r\n");
  return f.factory->LoadSessionFromFile(file);
}

// Reads books.db directly, so a test sees what was committed rather than what the executor
// reports. Return codes are not checked.
int BookCount(const SessionFixture& f) {
  sqlite3* db = nullptr;
  sqlite3_open(f.dir.Path("books.db").c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "select count(*) from books", -1, &statement, nullptr);
  sqlite3_step(statement);
  const int count = sqlite3_column_int(statement, 0);
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return count;
}

// Five files of two books each. The hook runs once per row, so its third call is the first row of
// b.xml.
TEST(ConvertSessionExecutorTest, StopDuringTheSecondOfFiveItemsEndsItPartlyAndKeepsItsRows) {
  SessionFixture f;
  for (int i = 0; i < 5; ++i) f.dir.Write("in/" + std::string(1, static_cast<char>('a' + i)) + ".xml", Books(10 * i, 2));
  const auto session = FolderSession(f);
  RecordingOutputer outputer;
  TConvertSessionExecutor executor;
  int rows = 0;
  executor.SetProgressHook([&] {
    if (++rows == 3) executor.Stop();  // the first row of the second file
  });
  executor.SetSession(*session);
  executor.SetOutputer(&outputer);

  EXPECT_TRUE(executor.Execute());

  // Three rows in total: two from a.xml and one from b.xml before the stop. b.xml counts as failed
  // (partly) and among the 2 converted files.
  EXPECT_EQ(executor.TotalRows(), 3);
  EXPECT_THAT(executor.FailedItems(), ElementsAre(f.dir.Path("in/b.xml")));
  EXPECT_THAT(executor.SucceededItems(), ElementsAre(f.dir.Path("in/a.xml")));
  EXPECT_THAT(outputer.lines, IsSupersetOf({"Stopped", "Total Convert Records: 3", "Total 5 files", "Converted 2 files",
                                            "Succeeded 1 files", "Failed (partly) 1 files"}));
  // The stopped set still committed what it wrote.
  EXPECT_EQ(BookCount(f), 3);

  // A stopped executor runs again from the start.
  outputer.lines.clear();
  // Starting far below 3 keeps the counter from reaching 3 again, so the second run is never
  // stopped and converts all 10 rows.
  rows = -1000;
  EXPECT_TRUE(executor.Execute());
  EXPECT_EQ(executor.TotalRows(), 10);
  EXPECT_THAT(outputer.lines, IsSupersetOf({"Converted 5 files", "Succeeded 5 files", "Failed (partly) 0 files"}));
}

TEST(ConvertSessionExecutorTest, BatchOutputerGetsOneLinePerItem) {
  SessionFixture f;
  f.dir.Write("in/a.xml", Books(1, 2));
  // b.xml has no markup, so it fails. It gets no rows line, and the run still goes on to c.xml.
  f.dir.Write("in/b.xml", "no markup at all");
  f.dir.Write("in/c.xml", Books(3, 1));
  const auto session = FolderSession(f);
  RecordingOutputer outputer;
  RecordingBatchOutputer batch;
  TConvertSessionExecutor executor;
  executor.SetSession(*session);
  executor.SetOutputer(&outputer);
  executor.SetBatchOutputer(&batch);

  EXPECT_TRUE(executor.Execute());

  // "finish 3" is the total of 2 rows from a.xml and 1 from c.xml.
  EXPECT_THAT(batch.calls, ElementsAre("start", "count 3",                                         //
                                       "source a.xml", "state Success", "rows 2", "dest books",     //
                                       "source b.xml", "state Failed", "dest books",               //
                                       "source c.xml", "state Success", "rows 1", "dest books",    //
                                       "finish 3"));
  // The last file ended the writer although the second one failed.
  EXPECT_EQ(BookCount(f), 3);
}

// Whether the run has a window is the session's context's word: only then is the session
// dumped to "recent." + its extension before it runs.
TEST(ConvertSessionExecutorTest, OnlyAWindowedContextDumpsTheSessionFirst) {
  SessionFixture f;
  // Points the data folder into the temp directory, so the dump lands at
  // data/Pentravisor/recent.xin there. The variable is unset at the end.
  setenv("XDG_DATA_HOME", f.dir.Path("data").c_str(), 1);
  f.dir.Write("in/a.xml", Books(1, 1));
  const auto session = FolderSession(f);
  const std::string dump = f.dir.Path("data/Pentravisor/recent.xin");
  for (const bool windowed : {false, true}) {
    // Each pass copies the context with only windowed changed and runs that copy. The non-windowed
    // pass goes first, so the dump is absent after it and present after the windowed one.
    TSessionContext context = session->Context();
    context.windowed = windowed;
    const auto run = session->CopyFor(context);
    TConvertSessionExecutor executor;
    executor.SetSession(*run);
    EXPECT_TRUE(executor.Execute());
    EXPECT_EQ(fs::exists(dump), windowed);
  }
  unsetenv("XDG_DATA_HOME");
}

TEST(ConvertSessionExecutorTest, FailingDatabaseEndsTheSetAndTheTotalsAreTheTablesRows) {
  testing::FaultVfs vfs;  // first, so the session's connection goes through it
  SessionFixture f;
  for (const char* name : {"a", "b", "c"}) f.dir.Write("in/" + std::string(name) + ".xml", Books(1, 2));
  const auto session = FolderSession(f);
  RecordingOutputer outputer;
  RecordingBatchOutputer batch;
  TConvertSessionExecutor executor;
  int rows = 0;
  executor.SetProgressHook([&] {
    // From the third row on, every sync fails, so the commit at the end of b.xml fails.
    if (++rows == 3) vfs.FailSyncs(SQLITE_IOERR_FSYNC);  // the first row of b.xml
  });
  executor.SetSession(*session);
  executor.SetOutputer(&outputer);
  executor.SetBatchOutputer(&batch);

  EXPECT_TRUE(executor.Execute());
  // Syncs work again before the table is counted.
  vfs.Heal();

  // a.xml was committed when it ended; b.xml's commit failed; c.xml was not tried.
  EXPECT_EQ(BookCount(f), 2);
  EXPECT_EQ(executor.TotalRows(), 2);
  EXPECT_THAT(executor.SucceededItems(), ElementsAre(f.dir.Path("in/a.xml")));
  EXPECT_THAT(executor.FailedItems(), ElementsAre(f.dir.Path("in/b.xml")));
  EXPECT_THAT(batch.calls, ElementsAre("start", "count 3",                                      //
                                       "source a.xml", "state Success", "rows 2", "dest books",  //
                                       "source b.xml", "state Failed", "dest books",             //
                                       "finish 2"));
  // The message names the rows that were rolled back and the 2 already committed. It must be
  // reported exactly once.
  const std::string message = "disk I/O error committing rows 3-4 to " + f.dir.Path("books.db") +
                              "; 2 rows committed, rows 3-4 rolled back";
  EXPECT_EQ(std::count(outputer.lines.begin(), outputer.lines.end(), message), 1);
  // "Converted 2 files" because the failure ends the set before c.xml.
  const std::vector<std::string> lines = {"Convert Failed",    message,           "Total Convert Records: 2",
                                          "Converted 2 files", "Succeeded 1 files", "Failed (partly) 1 files"};
  EXPECT_THAT(outputer.lines, IsSupersetOf(lines));
}

// The database fails after an item's first batch was committed: the item ends "Partly" with
// the rows the table holds from it, and the totals are the table's rows.
TEST(ConvertSessionExecutorTest, ItemWhoseDatabaseFailsAfterACommitEndsPartlyWithItsRows) {
  testing::FaultVfs vfs;
  SessionFixture f;
  f.dir.Write("in/a.xml", Books(1, 2));
  // 1500 books with ids 3 to 1502, enough for more than one batch.
  f.dir.Write("in/b.xml", Books(3, 1500));
  const auto session = FolderSession(f);
  RecordingOutputer outputer;
  RecordingBatchOutputer batch;
  TConvertSessionExecutor executor;
  int rows = 0;
  executor.SetProgressHook([&] {
    // a.xml was committed when it ended, b.xml's first 1000 rows as its first batch
    if (++rows == 1200) vfs.FailSyncs(SQLITE_IOERR_FSYNC);
  });
  executor.SetSession(*session);
  executor.SetOutputer(&outputer);
  executor.SetBatchOutputer(&batch);

  EXPECT_TRUE(executor.Execute());
  vfs.Heal();

  // 1002 rows: 2 from a.xml and the 1000 of b.xml's first committed batch. The rows after that
  // were rolled back, so b.xml ends Partly with rows 1000.
  EXPECT_EQ(BookCount(f), 1002);
  EXPECT_EQ(executor.TotalRows(), 1002);
  EXPECT_THAT(batch.calls, ElementsAre("start", "count 2",                                      //
                                       "source a.xml", "state Success", "rows 2", "dest books",  //
                                       "source b.xml", "state Partly", "rows 1000", "dest books", //
                                       "finish 1002"));
}

TEST(ConvertSessionExecutorTest, EndLineNamesRowsElapsedAndFailures) {
  TConvertStatus status;
  // Starting now keeps the elapsed time under a second, so it prints as 00:00:00 plus
  // milliseconds.
  status.StartTime = TickCount();
  status.SuccessRows = 12;
  EXPECT_THAT(TLogConvertOutputer::EndLine(status), ::testing::MatchesRegex("12 records    Elapsed: 00:00:00\\.[0-9]{3}"));
  status.ErrorRows = 2;
  // Once ErrorRows is nonzero, the line ends with the count of rows that could not convert.
  EXPECT_THAT(TLogConvertOutputer::EndLine(status), ::testing::EndsWith(".  2 rows can not convert."));
  // The source type picks the noun used in the report lines.
  EXPECT_EQ(TConvertSessionExecutor::KindWord("XmlSet"), "files");
  EXPECT_EQ(TConvertSessionExecutor::KindWord("TableSet"), "tables");
}

TEST(TerminalProgressTest, DrawsAtMostOncePerIntervalAndClearsForLines) {
  // 1200 rows in 1500 ms is 800 rows/s, and 1500 ms shows as 00:00:02. A total of -1 drops the "/
  // total" part, and an elapsed time of 0 drops the rate.
  EXPECT_EQ(TTerminalProgress::BarText(1200, 5000, 1500), "1200 / 5000 rows  800 rows/s  00:00:02");
  EXPECT_EQ(TTerminalProgress::BarText(7, -1, 0), "7 rows  00:00:00");

  std::ostringstream out;
  TConvertStatus status;
  status.StartTime = TickCount() - 2000;
  status.TotalRows = 10;
  {
    // With an interval of an hour, only the first Update draws (1 row in 2 s prints 0 rows/s).
    // Line clears the bar and prints its text with a newline. The next Update draws again, showing
    // 11 rows because the loop left SuccessRows at 11, at 5 rows/s. The destructor clears the bar.
    TTerminalProgress terminal(out, std::chrono::hours(1));
    for (status.SuccessRows = 1; status.SuccessRows <= 10; ++status.SuccessRows) terminal.Update(status);
    terminal.Line("End Convert");
    terminal.Update(status);
  }
  EXPECT_EQ(out.str(),
            "\r\x1b[K1 / 10 rows  0 rows/s  00:00:02\r\x1b[KEnd Convert\n\r\x1b[K11 / 10 rows  5 rows/s  00:00:02\r\x1b[K");
}

}  // namespace
}  // namespace pentra
