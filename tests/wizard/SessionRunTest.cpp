// A wizard's run on a worker thread: the display the window takes its changes from, and the
// run of a session copy on its own connection, stopped between two rows.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "SessionFixture.h"
#include "WaitUntil.h"
#include "session/ConvertSession.h"
#include "session/TableDestOptions.h"
#include "wizard/RunDisplay.h"
#include "wizard/SessionRunner.h"

namespace pentra {
namespace {

TEST(RunDisplayTest, ChangesPostAtMostOncePerIntervalAndTheHookPostsWhatWasLeft) {
  int64_t now = 1000;
  int posts = 0;
  TRunDisplay display([&] { ++posts; }, [&] { return now; });
  display.Pane().AddLine("Converting...");
  EXPECT_EQ(posts, 1);
  display.RowView().ShowBar(10, 100);
  now += 10;
  display.RowView().ShowPercent("10 %");
  EXPECT_EQ(posts, 1);  // posted already and not taken yet

  TRunDisplayChanges changes = display.Take();
  EXPECT_EQ(changes.Lines, (std::vector<std::string>{"Converting..."}));
  EXPECT_EQ(changes.Rows.Position, 10);
  EXPECT_EQ(changes.Rows.Percent, "10 %");

  display.RowView().ShowBar(20, 100);  // within the interval of the last post: waits
  EXPECT_EQ(posts, 1);
  now += 30;
  display.PostIfDue();  // the row loop's hook after the next row
  EXPECT_EQ(posts, 2);
  changes = display.Take();
  EXPECT_TRUE(changes.Lines.empty());
  EXPECT_EQ(changes.Rows.Position, 20);  // the state is whole each time
  EXPECT_EQ(changes.Rows.Percent, "10 %");
  now += 30;
  display.PostIfDue();  // nothing changed: no post
  EXPECT_EQ(posts, 2);
}

TEST(RunDisplayTest, ClearingThePaneDropsTheLinesNotYetTaken) {
  TRunDisplay display([] {}, [] { return int64_t{0}; });
  display.Pane().AddLine("old");
  display.Pane().Clear();
  display.Pane().AddLine("new");
  display.FileView().AddItem({"a.xml", "Success", 3, "books"});
  const TRunDisplayChanges changes = display.Take();
  EXPECT_TRUE(changes.Cleared);
  EXPECT_EQ(changes.Lines, (std::vector<std::string>{"new"}));
  ASSERT_EQ(changes.Items.size(), 1u);
  EXPECT_EQ(changes.Items[0].Rows, 3);
  EXPECT_FALSE(display.Take().Cleared);
}

int CountRows(const std::string& database) {
  sqlite3* db = nullptr;
  sqlite3_open(database.c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "select count(*) from books", -1, &statement, nullptr);
  const int rows = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

class SessionRunnerTest : public ::testing::Test {
protected:
  // Waits for the worker as a window would: each post takes the changes.
  std::vector<std::string> RunToEnd(TSessionRunner& runner) {
    std::vector<std::string> lines;
    const auto take = [&] {
      for (std::string& line : runner.Display().Take().Lines) lines.push_back(std::move(line));
    };
    EXPECT_TRUE(testing::WaitUntil([&] {
      take();
      return runner.Collect();
    }, std::chrono::seconds(60))) << "the run never ended";
    take();
    return lines;
  }

  testing::SessionFixture fixture;
  std::atomic<int> posts{0};
};

TEST_F(SessionRunnerTest, RunsACopyOfTheSessionOnItsOwnConnection) {
  const auto session = fixture.NewBooksSession();
  TSessionRunner runner([this] { ++posts; });
  runner.Start(*session, fixture.factory->Context(), "Sqlite", fixture.dir.Path("books.db"));
  EXPECT_TRUE(runner.Running());
  const std::vector<std::string> lines = RunToEnd(runner);
  EXPECT_TRUE(runner.Result());
  EXPECT_FALSE(runner.Running());
  EXPECT_EQ(CountRows(fixture.dir.Path("books.db")), 2);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Converting...");
  EXPECT_EQ(lines.back(), "End Convert");
  EXPECT_GT(posts, 0);
  // The window's session is untouched by the run: still no file of its own.
  EXPECT_TRUE(session->FileName().empty());
  EXPECT_NE(fixture.dir.Read("books.log").find("Converting..."), std::string::npos);
}

TEST_F(SessionRunnerTest, StopLandsBetweenRowsAndKeepsWhatWasWritten) {
  // Enough books that a fast machine is still writing them when the first rows are reported.
  constexpr int kBooks = 500000;
  std::string xml = "<catalog>";
  for (int i = 1; i <= kBooks; ++i) xml += "<book id=\"" + std::to_string(i) + "\"><title>T</title><author><name>N</name></author></book>";
  fixture.dir.Write("books.xml", xml + "</catalog>");
  const auto session = fixture.NewBooksSession();
  TSessionRunner runner([] {});
  runner.Start(*session, fixture.factory->Context(), "Sqlite", fixture.dir.Path("books.db"));
  // Once rows are on their way, stop; the lines shown meanwhile belong to the run's lines.
  std::vector<std::string> lines;
  EXPECT_TRUE(testing::WaitUntil([&] {
    TRunDisplayChanges changes = runner.Display().Take();
    for (std::string& line : changes.Lines) lines.push_back(std::move(line));
    return changes.Rows.Position != 0;
  }, std::chrono::seconds(60))) << "no row was written";
  runner.Stop();
  EXPECT_TRUE(runner.StopRequested());
  for (std::string& line : RunToEnd(runner)) lines.push_back(std::move(line));
  // One line says how the run ended, in the words of the help.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), TSessionRunner::kStoppedEnd);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Stopped"), 1);
  EXPECT_NE(fixture.dir.Read("books.log").find(TSessionRunner::kStoppedEnd), std::string::npos);
  const int rows = CountRows(fixture.dir.Path("books.db"));
  EXPECT_GT(rows, 0);
  EXPECT_LT(rows, kBooks);
}

TEST_F(SessionRunnerTest, AFailedLogonEndsTheRunWithFalse) {
  const auto session = fixture.NewBooksSession();
  TSessionRunner runner([] {});
  runner.Start(*session, fixture.factory->Context(), "Sqlite", fixture.dir.Path("missing/none.db"));
  const std::vector<std::string> lines = RunToEnd(runner);
  EXPECT_FALSE(runner.Result());
  // The logon's own message names the file.
  EXPECT_NE(lines.back().find(fixture.dir.Path("missing/none.db")), std::string::npos) << lines.back();
}

}  // namespace
}  // namespace pentra
