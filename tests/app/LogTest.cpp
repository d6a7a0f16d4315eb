/*
 * Tests loggers and appenders. It covers lookup of named loggers regardless of case, per-appender
 * level filtering, the line formats of memory and file appenders, removal that waits for calls in
 * progress, trimming of the memory log, errors from a file appender that cannot open its file, and
 * the debug helper listening to the global logger. TLogger objects made here are local, while
 * those from TLog are shared by the whole test process.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <regex>
#include <thread>

#include "TempDir.h"
#include "app/DebugHelper.h"
#include "app/Error.h"
#include "app/Log.h"

namespace pentra {
namespace {

TEST(LogTest, LoggerNamesIgnoreCase) {
  EXPECT_EQ(&TLog::GetLogger("GLOBAL"), &TLog::GetLogger("Global"));
  // An empty name gives the global logger.
  EXPECT_EQ(&TLog::GetLogger(""), &TLog::Global());
  EXPECT_NE(&TLog::GetLogger("cmdline"), &TLog::Global());
}

TEST(LogTest, LevelsReachOnlyAppendersAtOrBelowThem) {
  TLogger logger("levels");
  TMemoryLogAppender debugLog;
  TMemoryLogAppender errorLog;
  // The error log takes only error messages and above. The other appender, left at its default
  // level, still takes info.
  errorLog.SetErrorLevel();
  logger.AddAppender(&debugLog);
  logger.AddAppender(&errorLog);
  logger.Info("hello");
  EXPECT_NE(debugLog.GetText().find("\t[info]\thello"), std::string::npos);
  EXPECT_EQ(errorLog.GetText(), "");
  logger.Error("bad");
  EXPECT_NE(errorLog.GetText().find("\t[error]\tbad"), std::string::npos);
  // A memory line is a date, a time with milliseconds after a colon, then a tab, the bracketed
  // level, a tab and the message.
  EXPECT_TRUE(std::regex_search(debugLog.GetText(),
                                std::regex(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d:\d{3}\t\[info\]\thello)")));
}

// Removing an appender waits for the calls other threads are making into it, so it can be
// destroyed right after; later messages no longer reach it.
TEST(LogTest, RemovalWaitsForCallsInFlight) {
  // running counts calls still inside Append and calls counts finished ones. The 20 ms sleep keeps
  // each call open long enough for the removal to overlap it.
  struct SlowAppender : TLogAppender {
    std::atomic<bool> entered{false};
    std::atomic<int> running{0};
    std::atomic<int> calls{0};
    void Append(const std::string&) override {
      ++running;
      entered = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ++calls;
      --running;
    }
  };
  TLogger logger("in flight");
  SlowAppender slow;
  logger.AddAppender(&slow);
  std::atomic<bool> logging{true};
  std::thread writer([&] {
    while (logging) logger.Info("busy");
  });
  while (!slow.entered) std::this_thread::yield();
  logger.RemoveAppender(&slow);
  // No call is still running right after removal, which shows that RemoveAppender waited for it.
  EXPECT_EQ(slow.running, 0);
  const int callsAtRemoval = slow.calls;
  // The writer keeps logging for 50 ms. An unchanged count shows that none of those messages
  // reached the removed appender.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  logging = false;
  writer.join();
  EXPECT_EQ(slow.calls, callsAtRemoval);
}

TEST(LogTest, MemoryLogTrimsAfterThousandAppends) {
  TMemoryLogAppender log(500);
  for (int i = 0; i < 1000; ++i) log.Append("0123456789");
  // 1000 appends of 10 characters make 10000, past the 500 maximum, yet nothing has been trimmed.
  EXPECT_GT(log.GetText().size(), 500u);  // may exceed its maximum between checks
  log.Append("last");
  const std::string text = log.GetText();
  EXPECT_EQ(text.rfind("......", 0), 0u);
  // The next append trims the text to exactly 500 characters, led by "......".
  EXPECT_EQ(text.size(), 500u);
}

}  // namespace
}  // namespace pentra

namespace pentra {
namespace {

TEST(LogTest, FileLinesCarryTimeAndTag) {
  testing::TempDir folder;
  TFileLogAppender file(folder.Path("run.log"));
  file.SetInfoLevel();
  TLogger logger("file");
  logger.AddAppender(&file);
  logger.Debug("not kept");
  logger.Info("Total rows: 25");
  logger.Error("bad row");
  // File lines put the timestamp in brackets, followed by a space, the level, a tab and the
  // message. The Debug message falls below info level and is not written.
  EXPECT_TRUE(std::regex_match(folder.Read("run.log"),
                               std::regex(R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d:\d{3}\] \[info\]\tTotal rows: 25\n)"
                                          R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d:\d{3}\] \[error\]\tbad row\n)")))
      << folder.Read("run.log");
}

TEST(LogTest, FileAppenderWithoutPathDiscardsAndUnopenableFileRaises) {
  TFileLogAppender none("");
  // With an empty path, messages are discarded without error.
  EXPECT_NO_THROW(none.Append("x"));
  TFileLogAppender broken("/no/such/folder/x.log");
  TMemoryLogAppender after;
  TLogger logger("broken");
  logger.AddAppender(&broken);
  logger.AddAppender(&after);
  // The failing open raises Error out of Info, so the appender added after it never sees the
  // message.
  EXPECT_THROW(logger.Info("lost"), Error);
  EXPECT_EQ(after.GetText(), "");  // the appenders after the failing one miss the message
}

TEST(LogTest, NewLoggerHasNoAppenders) {
  TLogger& fresh = TLog::GetLogger("NoOneListens");
  // A logger with no appenders reports even Fatal as disabled and drops messages without error.
  EXPECT_FALSE(fresh.IsEnabled(TLogLevel::Fatal));
  EXPECT_NO_THROW(fresh.Error("goes nowhere"));
}

TEST(LogTest, CommandLineLogHearsOnlyItsOwnLogger) {
  TMemoryLogAppender cmdline;
  cmdline.SetInfoLevel();
  // The appender is removed again at the end, because CmdLine is shared with other tests.
  TLog::CmdLine().AddAppender(&cmdline);
  TLog::Global().Error("global error");
  TLog::GetLogger("CMDLINE").Info("Convert Begin");
  TLog::CmdLine().RemoveAppender(&cmdline);
  EXPECT_EQ(cmdline.GetText().find("global error"), std::string::npos);
  EXPECT_NE(cmdline.GetText().find("\t[info]\tConvert Begin"), std::string::npos);
}

TEST(LogTest, DebugHelperListensToGlobalAndRemembersDescribedFiles) {
  // The helper is one shared instance. Clear empties both its debug log and its set of described
  // files.
  TDebugHelper& helper = TDebugHelper::Instance();
  helper.MarkDescribed("/data/orders.xml");
  EXPECT_TRUE(helper.IsDescribed("/data/orders.xml"));
  EXPECT_FALSE(helper.IsDescribed("/data/other.xml"));
  TLog::Global().Debug("step one");
  EXPECT_NE(helper.DebugLog().GetText().find("\t[debug]\tstep one"), std::string::npos);
  helper.Clear();
  EXPECT_EQ(helper.DebugLog().GetText(), "");
  EXPECT_FALSE(helper.IsDescribed("/data/orders.xml"));
}

TEST(LogTest, MemoryLogBelowItsMaximumIsNeverTrimmed) {
  TMemoryLogAppender log(1000000);
  // 2500 one-character appends stay far below the maximum, so the text is never trimmed.
  for (int i = 0; i < 2500; ++i) log.Append("x");
  EXPECT_NE(log.GetText().rfind("......", 0), 0u);
}

}  // namespace
}  // namespace pentra
