#include <gtest/gtest.h>

#include <cstdlib>

#include "TempDir.h"
#include "app/AppHooks.h"
#include "app/DebugHelper.h"
#include "app/ExceptionStat.h"
#include "app/LocaleFacts.h"
#include "app/Main.h"
#include "app/Pentravisor.h"

namespace pentra {
namespace {

using testing::TempDir;

class AppTest : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
    AppHooks() = TAppHooks{};
  }
  void TearDown() override {
    AppHooks() = TAppHooks{};
    TExceptionStat::SetReportWindow(nullptr);
    unsetenv("XDG_DATA_HOME");
  }
  TempDir folder;
};

TEST_F(AppTest, GetInstanceWithoutInstanceNeverCreatesBelowTheProduct) {
  struct Case {
    std::function<void()> ask;
    std::string message;
  };
  const Case cases[] = {
      {[] { TApp::GetInstance(); }, "TApp not create."},
      {[] { TConvertApp::GetInstance(); }, "TConvertApp not create."},
      {[] { TDBConvertApp::GetInstance(); }, "TDBConvertApp not create."},
  };
  for (const auto& c : cases) {
    try {
      c.ask();
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const Error& error) {
      EXPECT_EQ(error.Message(), c.message);
    }
  }
  EXPECT_FALSE(TApp::HasInstance());
}

TEST_F(AppTest, AnyParameterIsACommandLineRunWithoutWindow) {
  bool windowOpened = false;
  std::vector<std::string> seen;
  AppHooks().runCommandLine = [&](const std::vector<std::string>& parameters) {
    seen = parameters;
    EXPECT_FALSE(TApp::GetInstance().IsWindowed());
    EXPECT_EQ(TDBConvertApp::GetInstance().DestDBType(), "Sqlite");
    EXPECT_EQ(TDBConvertApp::GetInstance().SourceDBType(), "");
    return 1;
  };
  const int exitCode = RunApplication({"/usr/bin/pentravisor", "nobody=reads-this"}, [&] {
    windowOpened = true;
    return 0;
  });
  EXPECT_EQ(exitCode, 1);
  EXPECT_FALSE(windowOpened);
  EXPECT_EQ(seen, (std::vector<std::string>{"nobody=reads-this"}));
  EXPECT_FALSE(TApp::HasInstance());  // destroyed after the run
}

TEST_F(AppTest, CommandLineWithoutProcessorOrWithAFailureEndsWithExitTwo) {
  EXPECT_EQ(RunApplication({"pentravisor", "session=a.xif"}, nullptr), 2);
  AppHooks().runCommandLine = [](const std::vector<std::string>&) -> int { throw Error("logon failed"); };
  EXPECT_EQ(RunApplication({"pentravisor", "session=a.xif"}, nullptr), 2);
  EXPECT_NE(TDebugHelper::Instance().DebugLog().GetText().find("\t[debug]\tlogon failed"), std::string::npos);
  EXPECT_FALSE(TApp::HasInstance());
}

TEST_F(AppTest, WindowedRunLogsErrorsToTheExceptionLogOnlyWhileTheWindowIsOpen) {
  std::string reported;
  TExceptionStat::SetReportWindow([&](const std::string& message) { reported = message; });
  const int exitCode = RunApplication({"/opt/Pentravisor"}, [&] {
    TApp& app = TApp::GetInstance();
    EXPECT_TRUE(app.IsWindowed());
    EXPECT_EQ(app.ProcessName(), "Pentravisor");
    TLog::Global().Info("just info");
    TLog::Global().Error("went wrong");
    TExceptionStat::ShowIfErrors("Convert Has Exception.");
    EXPECT_EQ(reported, "Convert Has Exception.");
    reported.clear();
    TExceptionStat::ShowIfErrors("Convert Has Exception.");  // cleared: nothing opens
    EXPECT_EQ(reported, "");
    app.HandleException("unexpected");
    EXPECT_EQ(reported, "unexpected");
    EXPECT_EQ(TExceptionStat::ErrorLog()->GetText(), "");
    return 5;
  });
  EXPECT_EQ(exitCode, 5);
  const std::string log = folder.Read("Pentravisor/exception.log");
  EXPECT_NE(log.find("] [error]\twent wrong\n"), std::string::npos);
  EXPECT_NE(log.find("] [error]\tunexpected\n"), std::string::npos);
  EXPECT_EQ(log.find("just info"), std::string::npos);
  EXPECT_EQ(TExceptionStat::ErrorLog(), nullptr);
  TLog::Global().Error("after the window closed");
  EXPECT_EQ(folder.Read("Pentravisor/exception.log").find("after the window"), std::string::npos);
}

TEST_F(AppTest, FailedConstructionShowsTheReportAndLeavesNoInstance) {
  std::string reported;
  bool freed = false;
  TExceptionStat::SetReportWindow([&](const std::string& message) { reported = message; });
  AppHooks().createDBFactories = [](const std::string&, const std::string&, bool) { throw Error("no provider"); };
  AppHooks().freeDBFactories = [&] { freed = true; };
  EXPECT_EQ(RunApplication({"pentravisor", "x=1"}, nullptr), 2);
  EXPECT_EQ(reported, "no provider");
  EXPECT_TRUE(freed);
  EXPECT_FALSE(TApp::HasInstance());
}

TEST_F(AppTest, SecondConstructionIsRefused) {
  TApp::SetCommandLine({"pentravisor", "x=1"});
  AppHooks().runCommandLine = [](const std::vector<std::string>&) {
    EXPECT_THROW(TPentravisor second, TAbort);
    EXPECT_EQ(&TApp::GetInstance(), &TPentravisor::GetInstance());
    return 0;
  };
  EXPECT_EQ(TPentravisor::GetInstance().Run(), 0);
}

TEST_F(AppTest, FactoriesAreAskedForInOrderAndFreed) {
  std::vector<std::string> calls;
  AppHooks().createSessionObjectFactory = [&] { calls.push_back("session factory"); };
  AppHooks().createDBFactories = [&](const std::string& source, const std::string& dest, bool same) {
    calls.push_back("db '" + source + "' '" + dest + "' " + (same ? "same" : "apart"));
  };
  AppHooks().createSessionManager = [&] { calls.push_back("session manager"); };
  AppHooks().freeSessionObjectFactory = [&] { calls.push_back("free session factory"); };
  AppHooks().freeDBFactories = [&] { calls.push_back("free db"); };
  AppHooks().freeSessionManager = [&] { calls.push_back("free session manager"); };
  AppHooks().runCommandLine = [&](const std::vector<std::string>&) {
    calls.push_back("run");
    return 0;
  };
  EXPECT_EQ(RunApplication({"pentravisor", "x=1"}, nullptr), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"session factory", "db '' 'Sqlite' apart", "session manager", "run",
                                             "free db", "free session factory", "free session manager"}));
}

TEST_F(AppTest, SystemInfo) {
  LocaleFacts facts;
  facts.languageName = "Deutsch (Deutschland)";
  facts.decimalSeparator = ",";
  SetLocaleFacts(facts);
  AppHooks().dbVersionInfo = [] { return std::string("\r\nDest DB Version: 3.40.1"); };
  AppHooks().runCommandLine = [](const std::vector<std::string>&) {
    const std::string info = TApp::GetInstance().GetSystemInfo();
    EXPECT_NE(info.find("\r\nSystem Language: Deutsch (Deutschland)\r\nSystem Decimal Separator: ,\r\n"
                        "Dest DB Version: 3.40.1"),
              std::string::npos)
        << info;
    return 0;
  };
  EXPECT_EQ(RunApplication({"pentravisor", "x=1"}, nullptr), 0);
  SetLocaleFacts(LocaleFacts{});
}

TEST(DBKindTest, ShortCodesAreNormalised) {
  const std::pair<std::string, std::string> cases[] = {
      {"My", "Mysql"}, {"Ora", "Oracle"}, {"PG", "Postgres"}, {"Sql", "MsSql"},
      {"Mdb", "Access"}, {"Sqlite", "Sqlite"}, {"", ""},
  };
  for (const auto& [code, kind] : cases) EXPECT_EQ(NormalizeDBKind(code), kind);
}

TEST(ProgramTest, VersionAndUsage) {
  char program[] = "pentravisor-cli";
  char version[] = "--version";
  char* withVersion[] = {program, version};
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RunProgram(2, withVersion, nullptr), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), VersionText() + "\n");
  char* alone[] = {program};
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunProgram(1, alone, nullptr), 2);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Usage: pentravisor-cli"), std::string::npos);
}

}  // namespace
}  // namespace pentra
