// The folder watch of an N To 1 session: files arriving in every way a feed delivers them
// (present at the start, written at once, written slowly in pieces, moved in, broken, a
// name used twice) are each imported once, a restart imports nothing again, and SIGTERM
// ends the watch after the file in hand, never in the middle of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "CliFixture.h"
#include "WaitUntil.h"

namespace pentra::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class FolderWatchTest : public CliFixture {
protected:
  FolderWatchTest() {
    CreateOrdersDatabase("orders.db");
    fs::create_directories(Path("in"));
  }
  ~FolderWatchTest() override {
    if (watch_) {
      ::kill(*watch_, SIGKILL);
      ::waitpid(*watch_, nullptr, 0);
    }
  }

  std::string WriteWatchSession(const std::string& moveKeys = "") const {
    return Write("feed.xin", "[Load]\r\nConvertType=XmlSetToTable\r\nSourceType=XmlSet\r\nDestType=Table\r\n"
                             "DataFolder=" + Path("in") + "\r\nFilter=*.xml\r\nRecursive=0\r\n" + moveKeys +
                             OrderKeys() + TargetDB(Path("orders.db")));
  }

  void StartWatch(const std::string& session, const std::string& log) {
    watch_ = StartCli({"session=" + session, "watch=yes", "watch_settle=0.5", "logfile=" + Path(log)}, Path(),
                      Path("home"));
  }

  // Sends the signal and waits for the watch to end; its exit code, or nothing when it
  // did not end by itself.
  std::optional<int> StopWatch(int signal = SIGTERM) {
    ::kill(*watch_, signal);
    int status = 0;
    const bool ended = WaitUntil([&] { return ::waitpid(*watch_, &status, WNOHANG) == *watch_; });
    watch_.reset();
    if (!ended || !WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
  }

  long long Count(const std::string& where = "1") const {
    const std::vector<std::string> rows = Rows("orders.db", "select count(*) from orders where " + where);
    return rows.empty() ? -1 : std::stoll(rows[0]);
  }

  bool LogHas(const std::string& log, const std::string& text) const {
    const std::vector<std::string> messages = LogMessages(log);
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& message) { return message.find(text) != std::string::npos; });
  }
  long LogCount(const std::string& log, const std::string& text) const {
    const std::vector<std::string> messages = LogMessages(log);
    return std::count_if(messages.begin(), messages.end(),
                         [&](const std::string& message) { return message.find(text) != std::string::npos; });
  }

  // The ids of order file n: 10n+1 .. 10n+3.
  static std::string Feed(int n) { return Orders({10 * n + 1, 10 * n + 2, 10 * n + 3}); }

  // Written in pieces through one open file, with pauses between them.
  void WriteSlowly(const std::string& name, const std::string& text) const {
    std::ofstream out(Path(name), std::ios::binary);
    for (size_t at = 0; at < text.size(); at += text.size() / 4 + 1) {
      out << text.substr(at, text.size() / 4 + 1) << std::flush;
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
  }

  // Written elsewhere, then moved into the folder whole.
  void MoveIn(const std::string& name, const std::string& text) const {
    Write("staging/" + name, text);
    fs::rename(Path("staging/" + name), Path("in/" + name));
  }

  std::optional<pid_t> watch_;
};

// 50 files: 5 there at the start, 4 written slowly, 20 written at once, 18 moved in, one
// broken, and the name "again.xml" twice, the second time after the first was imported.
TEST_F(FolderWatchTest, EveryGoodFileOnceTheBrokenOneReportedAndARestartImportsNothingAgain) {
  const std::string session = WriteWatchSession();
  long long goodRows = 0;
  for (int n = 1; n <= 5; ++n, goodRows += 3) Write("in/start" + std::to_string(n) + ".xml", Feed(n));
  StartWatch(session, "watch.log");
  std::thread slowWriter([&] {
    for (int n = 6; n <= 9; ++n) WriteSlowly("in/slow" + std::to_string(n) + ".xml", Feed(n));
  });
  for (int n = 10; n <= 29; ++n) Write("in/once" + std::to_string(n) + ".xml", Feed(n));
  for (int n = 30; n <= 47; ++n) MoveIn("moved" + std::to_string(n) + ".xml", Feed(n));
  Write("in/broken.xml", "<?xml version=\"1.0\"?>\n<orders>\n  <order id=\"901\"><customer>C901</customer>"
                         "<amount>1</amount></order>\n  <order id=\"902\"><custo");
  slowWriter.join();
  goodRows += 4 * 3 + 20 * 3 + 18 * 3;
  Write("in/again.xml", Feed(48));
  ASSERT_TRUE(WaitUntil([&] { return Count("ID between 481 and 483") == 3; })) << "the first again.xml never came";
  Write("in/again.xml", Orders({491, 492, 493, 494}));
  goodRows += 3 + 4;

  ASSERT_TRUE(WaitUntil([&] { return Count("ID < 900") == goodRows && LogHas("watch.log", "broken.xml failed"); }))
      << Count("ID < 900") << " of " << goodRows << " rows";
  EXPECT_EQ(StopWatch(), 1) << "a watch with a failed file ends with exit code 1";
  EXPECT_THAT(Rows("orders.db", "select ID from orders where ID < 900 group by ID having count(*) > 1"), IsEmpty());
  EXPECT_EQ(Count("ID < 900"), goodRows);
  const std::vector<std::string> log = LogMessages("watch.log");
  EXPECT_THAT(log, Contains(HasSubstr("Import of " + Path("in/broken.xml") + " failed")));
  EXPECT_THAT(log, Contains(HasSubstr("Watch stopped: 49 file(s) imported, 1 failed.")));
  const long long brokenRows = Count("ID >= 900");

  // Without moving, every file is still there: the ledger alone keeps them out.
  StartWatch(session, "restart.log");
  ASSERT_TRUE(WaitUntil([&] { return LogCount("restart.log", "Skipped ") == 49; }))
      << LogCount("restart.log", "Skipped ") << " of 49 files skipped";
  EXPECT_EQ(StopWatch(SIGINT), 0);
  EXPECT_EQ(Count("ID < 900"), goodRows);
  EXPECT_EQ(Count("ID >= 900"), brokenRows);
  EXPECT_THAT(LogMessages("restart.log"), Contains(HasSubstr("Watch stopped: 0 file(s) imported, 0 failed.")));
}

// Moving as the session says: each imported file leaves the data folder, a second file of
// a name already in the move-to folder gets a free name, and the ledger needs no entry to
// keep a moved file out.
TEST_F(FolderWatchTest, ImportedFilesAreMovedAsTheSessionSays) {
  const std::string session = WriteWatchSession("MoveFiles=1\r\nMoveToFolder=" + Path("done") + "\r\n");
  Write("in/a.xml", Feed(1));
  StartWatch(session, "watch.log");
  ASSERT_TRUE(WaitUntil([&] { return Exists("done/a.xml"); }));
  Write("in/a.xml", Feed(2));
  ASSERT_TRUE(WaitUntil([&] { return Exists("done/a (1).xml"); }));
  EXPECT_EQ(StopWatch(), 0);
  EXPECT_FALSE(Exists("in/a.xml"));
  EXPECT_EQ(Count(), 6);
}

// SIGTERM in the middle of a long file: the file is imported to its end and recorded, so
// the next start neither skips its rest nor imports its beginning again.
TEST_F(FolderWatchTest, StopSignalLetsTheFileInHandFinish) {
  std::vector<int> ids(100000);
  for (int i = 0; i < static_cast<int>(ids.size()); ++i) ids[static_cast<size_t>(i)] = i + 1;
  std::string xml = "<?xml version=\"1.0\"?>\n<orders>\n";
  for (const int id : ids) xml += "<order id=\"" + std::to_string(id) + "\"><customer>C</customer><amount>1</amount></order>\n";
  xml += "</orders>\n";
  const std::string session = WriteWatchSession();
  StartWatch(session, "watch.log");
  MoveIn("long.xml", xml);
  ASSERT_TRUE(WaitUntil([&] { return LogHas("watch.log", "Start Convert"); }));

  EXPECT_EQ(StopWatch(), 0);
  EXPECT_EQ(Count(), 100000);
  StartWatch(session, "restart.log");
  ASSERT_TRUE(WaitUntil([&] { return LogHas("restart.log", "Skipped " + Path("in/long.xml")); }));
  EXPECT_EQ(StopWatch(), 0);
  EXPECT_EQ(Count(), 100000);
}

TEST_F(FolderWatchTest, OnlyAnNTo1SessionWatches) {
  const std::string session = WriteSession("one.xif", Write("one.xml", Feed(1)), TargetDB(Path("orders.db")));
  const CliResult run = Run({"session=" + session, "watch=yes", "logfile=" + Path("watch.log")});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_THAT(LogMessages("watch.log"), Contains(HasSubstr("Only an N To 1 session")));
}

}  // namespace
}  // namespace pentra::testing
