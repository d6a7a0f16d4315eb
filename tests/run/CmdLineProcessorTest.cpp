/*
 * Tests TCmdLineProcessor through a subclass whose CheckParams result and Process body come from
 * each test, with a counter of Process calls. The tests cover how an argument splits into name and
 * value, and case-insensitive lookups where the first duplicate wins. They also check that Execute
 * reaches Process only with parameters and passing checks. The rest covers the "logfile" log:
 * which levels and loggers reach it, how an escaping Error is written, and that a missing or
 * unwritable log leaves Execute returning instead of throwing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "TempDir.h"
#include "app/Error.h"
#include "run/CmdLineProcessor.h"

namespace pentra {
namespace {

// A processor whose Process is what the test gives it.
class TTestProcessor : public TCmdLineProcessor {
public:
  // checks defaults to true, so only a test that wants CheckParams to refuse passes false.
  TTestProcessor(std::vector<std::string> arguments, std::function<bool(TTestProcessor&)> process,
                 bool checks = true)
      : TCmdLineProcessor(std::move(arguments)), process_(std::move(process)), checks_(checks) {}
  using TCmdLineProcessor::Logger;
  // Lets a test see whether Execute got as far as Process.
  int processCalls = 0;

protected:
  bool CheckParams() override { return checks_; }
  bool Process() override {
    ++processCalls;
    return process_(*this);
  }

private:
  std::function<bool(TTestProcessor&)> process_;
  bool checks_;
};

TEST(CmdLineProcessorTest, ArgumentsSplitAtTheFirstEqualsSign) {
  // The split is at the first '=' only, so "sql=a=b.sql" keeps "a=b.sql" as its value. Both parts
  // lose surrounding spaces, but a space inside a value stays. An argument without '=' gives an
  // empty value.
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"session=/a/b.xif", "session", "/a/b.xif"},
      {" logfile =  /tmp/run log.log  ", "logfile", "/tmp/run log.log"},
      {"sql=a=b.sql", "sql", "a=b.sql"},
      {"verbose", "verbose", ""},
      {"empty=", "empty", ""},
  };
  for (const auto& [argument, name, value] : cases) {
    const TNameValue item = TCmdLineProcessor::ParseArgument(argument);
    EXPECT_EQ(item.name, name) << argument;
    EXPECT_EQ(item.value, value) << argument;
  }
}

TEST(CmdLineProcessorTest, NamesIgnoreCaseAndTheFirstWins) {
  // "Session" and "SESSION" are one name, so the first, trimmed value "first.xif" is kept and only
  // 2 parameters are counted.
  TTestProcessor processor({"Session= first.xif ", "SESSION=second.xif", "sqlite_database=/d.db"},
                           [](TTestProcessor& p) {
                             EXPECT_EQ(p.Param("session"), "first.xif");
                             EXPECT_EQ(p.Param("Sqlite_Database"), "/d.db");
                             EXPECT_EQ(p.Param("workspace"), "");
                             EXPECT_EQ(p.Params().Count(), 2u);
                             return true;
                           });
  EXPECT_TRUE(processor.Execute());
  EXPECT_EQ(processor.processCalls, 1);
}

// Execute returns false without calling Process both when no arguments are given and when
// CheckParams returns false.
TEST(CmdLineProcessorTest, NoParametersOrFailedChecksRunNothing) {
  TTestProcessor none({}, [](TTestProcessor&) { return true; });
  EXPECT_FALSE(none.Execute());
  EXPECT_EQ(none.processCalls, 0);
  TTestProcessor refused({"session=a.xif"}, [](TTestProcessor&) { return true; }, false);
  EXPECT_FALSE(refused.Execute());
  EXPECT_EQ(refused.processCalls, 0);
}

TEST(CmdLineProcessorTest, TheLogFileTakesInfoAndAboveOfCmdline) {
  testing::TempDir dir;
  const std::string log = dir.Path("run.log");
  {
    // The spaces around the path are trimmed, as the LogFilePath check shows.
    TTestProcessor processor({"logfile= " + log + " "}, [](TTestProcessor& p) {
      p.Logger().Debug("below the file's level");
      p.Logger().Info("session file: /a.xif");
      TLog::Global().Info("for the global log only");
      return true;
    });
    EXPECT_TRUE(processor.Execute());
    EXPECT_EQ(processor.LogFilePath(), log);
  }
  TLog::CmdLine().Info("after the processor is gone");
  const std::string text = dir.Read("run.log");
  // The file must hold exactly one line: the Debug line is below info and the global log does not
  // write here. The timestamp format is [YYYY-MM-DD hh:mm:ss:mmm], and a tab follows the level.
  EXPECT_TRUE(std::regex_match(
      text, std::regex(R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d:\d{3}\] \[info\]\tsession file: /a\.xif\r?\n)")))
      << text;
}

// An Error thrown from Process is caught by Execute, written as an [error] line, and turned into a
// false result.
TEST(CmdLineProcessorTest, AnErrorEscapingProcessIsLoggedAndFails) {
  testing::TempDir dir;
  TTestProcessor processor({"logfile=" + dir.Path("run.log")},
                           [](TTestProcessor&) -> bool { throw Error("Can not open the session."); });
  EXPECT_FALSE(processor.Execute());
  EXPECT_NE(dir.Read("run.log").find("] [error]\tCan not open the session."), std::string::npos)
      << dir.Read("run.log");
}

// Without "logfile", Logger calls still work and go nowhere, and LogFilePath stays empty.
TEST(CmdLineProcessorTest, WithoutLogFileTheRunStillHappens) {
  TTestProcessor processor({"session=a.xif"}, [](TTestProcessor& p) {
    p.Logger().Info("nowhere");
    return true;
  });
  EXPECT_TRUE(processor.Execute());
  EXPECT_EQ(processor.processCalls, 1);
  EXPECT_EQ(processor.LogFilePath(), "");
}

// The folder does not exist, so the log cannot be opened. Execute reports this as false rather
// than letting it escape.
TEST(CmdLineProcessorTest, AnUnwritableLogFileDoesNotEscapeExecute) {
  testing::TempDir dir;
  TTestProcessor processor({"logfile=" + dir.Path("no/such/folder/run.log")}, [](TTestProcessor& p) {
    p.Logger().Info("start");
    return true;
  });
  EXPECT_FALSE(processor.Execute());
}

}  // namespace
}  // namespace pentra
