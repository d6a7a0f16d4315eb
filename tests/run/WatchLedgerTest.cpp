// The folder watch's ledger: what it finds again after a restart, what counts as a new
// arrival of a file, and that one watch at a time keeps it.
#include "run/WatchLedger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "TempDir.h"
#include "app/Error.h"

namespace pentra {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::TempDir;

class WatchLedgerTest : public ::testing::Test, protected TempDir {
protected:
  // Each test's ledger path, derived by PathFor from the temp folder and the session file name
  // "feed.xin".
  std::string LedgerPath() const { return TWatchLedger::PathFor(Path(), "feed.xin"); }
};

TEST_F(WatchLedgerTest, OutcomesSurviveARestartWithAnyPath) {
  // A name with a tab, a backslash and a newline checks that the ledger's stored lines bring back
  // any path after a restart.
  const std::string odd = Write("a\tb\\c\nd.xml", "<a/>");
  const std::string plain = Write("plain.xml", "<b/>");
  {
    TWatchLedger ledger(LedgerPath());
    ledger.Record(ReadWatchKey(odd), TWatchOutcome::Imported);
    ledger.Record(ReadWatchKey(plain), TWatchOutcome::Failed);
  }
  const TWatchLedger reopened(LedgerPath());
  EXPECT_EQ(reopened.Find(ReadWatchKey(odd)), TWatchOutcome::Imported);
  EXPECT_EQ(reopened.Find(ReadWatchKey(plain)), TWatchOutcome::Failed);
  // After the writes no ".tmp" companion may be left next to the ledger.
  EXPECT_FALSE(fs::exists(LedgerPath() + ".tmp"));
}

// A file changed in any part of its key is a new arrival; one left alone is not.
TEST_F(WatchLedgerTest, AChangedFileIsANewArrival) {
  const std::string original = "<orders><order id=\"1\"/></orders>";
  const struct {
    std::string what;
    std::function<void(const std::string&)> change;
    bool isNew;
  } cases[] = {
      {"untouched", [](const std::string&) {}, false},
      {"rewritten the same, later", [&](const std::string& path) {
         // Only the write time moves, by one second; size and bytes stay the same.
         fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(1));
       }, true},
      {"grown", [&](const std::string& path) { std::ofstream(path, std::ios::app) << "\n"; }, true},
      {"same size and time, other first block", [&](const std::string& path) {
         // The new text has the same length as the original (id 2 instead of id 1) and the old
         // time is put back, so only the content differs.
         const auto time = fs::last_write_time(path);
         std::ofstream(path, std::ios::binary) << "<orders><order id=\"2\"/></orders>";
         fs::last_write_time(path, time);
       }, true},
      {"same bytes under another name", [&](const std::string& path) { fs::rename(path, path + ".xml"); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty ledger and a fresh feed.xml recorded as imported.
    fs::remove(LedgerPath());
    const std::string path = Write("feed.xml", original);
    TWatchLedger ledger(LedgerPath());
    ledger.Record(ReadWatchKey(path), TWatchOutcome::Imported);
    c.change(path);
    // The rename case moved the file to path + ".xml", so the key is read from where the file is
    // now.
    const std::string now = fs::exists(path) ? path : path + ".xml";
    // A case is a new arrival when the ledger finds no outcome for the changed file's key.
    EXPECT_EQ(!ledger.Find(ReadWatchKey(now)).has_value(), c.isNew);
    fs::remove(now);
  }
}

TEST_F(WatchLedgerTest, OneWatchAtATime) {
  const TWatchLedger first(LedgerPath());
  try {
    // The first ledger still holds its lock, so this open must throw.
    TWatchLedger second(LedgerPath());
    FAIL() << "a second ledger of the same session opened";
  } catch (const Error& error) {
    EXPECT_THAT(error.Message(), HasSubstr("watched already by another process"));
  }
}

TEST_F(WatchLedgerTest, AnUnreadableLineNamesFileAndLine) {
  Write(fs::path(LedgerPath()).filename().string(), "# header\nimported\t12\tsoon\t00\t/in/a.xml\n");
  try {
    TWatchLedger ledger(LedgerPath());
    FAIL() << "a ledger with a broken line was read";
  } catch (const Error& error) {
    EXPECT_THAT(error.Message(), HasSubstr(LedgerPath() + ", line 2"));
  }
  fs::remove(LedgerPath());
  // The failed open must release its lock, or this open of the same path would throw as in
  // OneWatchAtATime.
  EXPECT_NO_THROW(TWatchLedger{LedgerPath()}) << "the lock of the failed open is given back";
}

TEST_F(WatchLedgerTest, TheLedgerAndItsCompanionsAreNoData) {
  const std::string name = fs::path(LedgerPath()).filename().string();
  // The ledger, its temporary copy and its lock file are all recognised, so none is taken for a
  // data file; an ordinary feed file is not.
  for (const std::string& file : {name, name + ".tmp", name + ".lock"}) EXPECT_TRUE(TWatchLedger::IsLedgerName(file)) << file;
  EXPECT_FALSE(TWatchLedger::IsLedgerName("feed.xml"));
}

}  // namespace
}  // namespace pentra
