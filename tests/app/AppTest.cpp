/*
 * These tests drive the application's startup and teardown through TRecordingApp, a subclass that
 * records each step of the chain as a name in a static list. RunRecordingApp sets the command line
 * and runs the app as the program entry does, mapping TAbort to exit code 2. The fixture points
 * XDG_DATA_HOME at a temporary folder, so the exception log is written there, and afterwards it
 * resets the statics the cases share. A final test checks how database short codes are normalised.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "TempDir.h"
#include "app/ConvertApp.h"
#include "app/DebugHelper.h"
#include "app/ExceptionStat.h"
#include "app/LocaleFacts.h"

namespace pentra {
namespace {

using testing::TempDir;

// An application of the chain whose long-lived objects are only names in a list: what the
// chain asks for, in which order, and what it does with the answers.
class TRecordingApp : public TDBConvertApp {
public:
  static TRecordingApp& Make() { return MakeInstance<TRecordingApp>(); }
  // The list is cleared at construction so that each run starts empty; the destructor appends
  // "free", which shows the instance was freed after the run.
  TRecordingApp() { calls = {}; }
  ~TRecordingApp() override { calls.push_back("free"); }

  int RunCommandLine() override {
    calls.push_back("run");
    // When no command-line function is set, the run returns 0.
    return commandLine ? commandLine() : 0;
  }
  int RunGui() override { return gui ? gui() : 0; }

  static inline std::vector<std::string> calls;
  static inline std::function<int()> commandLine;
  static inline std::function<int()> gui;
  // When a step's recorded name equals failingStep, Step throws Error("no provider") after
  // recording it.
  static inline std::string failingStep;
  static inline std::string dbVersion;

protected:
  void CreateSessionObjectFactory() override { Step("session factory"); }
  void MakeDBFactories(const std::string& source, const std::string& dest, bool same) override {
    // With an empty source and an Sqlite destination, the tests expect "db '' 'Sqlite' apart".
    Step("db '" + source + "' '" + dest + "' " + (same ? "same" : "apart"));
  }
  void CreateSessionManager() override { Step("session manager"); }
  std::string DBVersionInfo() const override { return dbVersion; }
  void InitDestDBType() override { SetDestDBType("Sqlite"); }

private:
  static void Step(const std::string& step) {
    calls.push_back(step);
    if (step == failingStep) throw Error("no provider");
  }
};

// Runs the recording application over a command line, as the program entry does.
int RunRecordingApp(std::vector<std::string> arguments) {
  // The debug helper exists before the run; CommandLineFailureEndsWithExitTwo reads its debug log
  // afterwards.
  TDebugHelper::Instance();
  TApp::SetCommandLine(std::move(arguments));
  try {
    return TRecordingApp::Make().Run();
  } catch (const TAbort&) {
    return 2;
  }
}

class AppTest : public ::testing::Test {
protected:
  // The exception log is then written under this folder, at Pentravisor/exception.log.
  void SetUp() override { setenv("XDG_DATA_HOME", folder.Path().c_str(), 1); }
  // The statics outlive each test, so they are reset here to keep one case from affecting the
  // next.
  void TearDown() override {
    TRecordingApp::commandLine = nullptr;
    TRecordingApp::gui = nullptr;
    TRecordingApp::failingStep.clear();
    TRecordingApp::dbVersion.clear();
    TExceptionStat::SetReportWindow(nullptr);
    unsetenv("XDG_DATA_HOME");
  }
  TempDir folder;
};

// Each accessor throws its own message when no instance exists, and none of them creates one.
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
  TRecordingApp::commandLine = [&] {
    EXPECT_FALSE(TApp::GetInstance().IsWindowed());
    EXPECT_EQ(TDBConvertApp::GetInstance().DestDBType(), "Sqlite");
    EXPECT_EQ(TDBConvertApp::GetInstance().SourceDBType(), "");
    return 1;
  };
  TRecordingApp::gui = [&] {
    windowOpened = true;
    return 0;
  };
  // Any argument after the program path makes a command-line run: the GUI function is never
  // called, and the command line's 1 becomes the exit code.
  EXPECT_EQ(RunRecordingApp({"/usr/bin/pentravisor", "nobody=reads-this"}), 1);
  EXPECT_FALSE(windowOpened);
  EXPECT_FALSE(TApp::HasInstance());  // destroyed after the run
}

TEST_F(AppTest, CommandLineFailureEndsWithExitTwo) {
  // An Error escaping the command-line run gives exit code 2 and is written to the debug log with
  // a debug tag.
  TRecordingApp::commandLine = []() -> int { throw Error("logon failed"); };
  EXPECT_EQ(RunRecordingApp({"pentravisor", "session=a.xif"}), 2);
  EXPECT_NE(TDebugHelper::Instance().DebugLog().GetText().find("\t[debug]\tlogon failed"), std::string::npos);
  EXPECT_FALSE(TApp::HasInstance());
}

TEST_F(AppTest, WindowedRunLogsErrorsToTheExceptionLogOnlyWhileTheWindowIsOpen) {
  std::string reported;
  TExceptionStat::SetReportWindow([&](const std::string& message) { reported = message; });
  TRecordingApp::gui = [&] {
    TApp& app = TApp::GetInstance();
    EXPECT_TRUE(app.IsWindowed());
    EXPECT_EQ(app.ProcessName(), "Pentravisor");
    TLog::Global().Info("just info");
    TLog::Global().Error("went wrong");
    TExceptionStat::ShowIfErrors("Convert Has Exception.");
    EXPECT_EQ(reported, "went wrong");  // the error itself, not the caption
    reported.clear();
    TExceptionStat::ShowIfErrors("Convert Has Exception.");  // cleared: nothing opens
    EXPECT_EQ(reported, "");
    app.HandleException("unexpected");
    EXPECT_EQ(reported, "unexpected");
    app.HandleException("TConvertItem.Prepare: Cannot open \"/in/a.xml\"");
    EXPECT_EQ(reported, "Cannot open \"/in/a.xml\"");  // the window leaves out where it was raised
    EXPECT_EQ(TExceptionStat::ErrorLog()->GetText(), "");
    return 5;
  };
  EXPECT_EQ(RunRecordingApp({"/opt/Pentravisor"}), 5);
  // Only error entries reach the exception log; the info message is left out.
  const std::string log = folder.Read("Pentravisor/exception.log");
  EXPECT_NE(log.find("] [error]\twent wrong\n"), std::string::npos);
  EXPECT_NE(log.find("] [error]\tunexpected\n"), std::string::npos);
  EXPECT_EQ(log.find("just info"), std::string::npos);
  EXPECT_EQ(TExceptionStat::ErrorLog(), nullptr);
  // Once the run has ended, ErrorLog is null and further errors are not appended to the file.
  TLog::Global().Error("after the window closed");
  EXPECT_EQ(folder.Read("Pentravisor/exception.log").find("after the window"), std::string::npos);
}

TEST_F(AppTest, FailedConstructionShowsTheReportAndLeavesNoInstance) {
  std::string reported;
  TExceptionStat::SetReportWindow([&](const std::string& message) { reported = message; });
  // The failing database step throws after being recorded, so neither the session manager nor the
  // run is reached; only "free" follows.
  TRecordingApp::failingStep = "db '' 'Sqlite' apart";
  EXPECT_EQ(RunRecordingApp({"pentravisor", "x=1"}), 2);
  EXPECT_EQ(reported, "no provider");
  EXPECT_EQ(TRecordingApp::calls, (std::vector<std::string>{"session factory", "db '' 'Sqlite' apart", "free"}));
  EXPECT_FALSE(TApp::HasInstance());
}

TEST_F(AppTest, SecondConstructionIsRefused) {
  TRecordingApp::commandLine = [] {
    // A second construction while an instance lives throws TAbort, and every accessor still
    // returns the one instance.
    EXPECT_THROW(TRecordingApp second, TAbort);
    EXPECT_EQ(&TApp::GetInstance(), &TConvertApp::GetInstance());
    return 0;
  };
  EXPECT_EQ(RunRecordingApp({"pentravisor", "x=1"}), 0);
}

TEST_F(AppTest, LongLivedObjectsAreAskedForInOrderAndFreedAfterTheRun) {
  EXPECT_EQ(RunRecordingApp({"pentravisor", "x=1"}), 0);
  EXPECT_EQ(TRecordingApp::calls, (std::vector<std::string>{"session factory", "db '' 'Sqlite' apart",
                                                            "session manager", "run", "free"}));
}

TEST_F(AppTest, SystemInfo) {
  LocaleFacts facts;
  facts.languageName = "Deutsch (Deutschland)";
  facts.decimalSeparator = ",";
  SetLocaleFacts(facts);
  // The leading CRLF lets the version line follow the decimal separator line directly in the
  // system info.
  TRecordingApp::dbVersion = "\r\nDest DB Version: 3.40.1";
  TRecordingApp::commandLine = [] {
    const std::string info = TApp::GetInstance().GetSystemInfo();
    EXPECT_NE(info.find("\r\nSystem Language: Deutsch (Deutschland)\r\nSystem Decimal Separator: ,\r\n"
                        "Dest DB Version: 3.40.1"),
              std::string::npos)
        << info;
    return 0;
  };
  EXPECT_EQ(RunRecordingApp({"pentravisor", "x=1"}), 0);
  // Locale facts are global, so they are reset for the tests that follow.
  SetLocaleFacts(LocaleFacts{});
}

TEST(DBKindTest, ShortCodesAreNormalised) {
  const std::pair<std::string, std::string> cases[] = {
      {"My", "Mysql"}, {"Ora", "Oracle"}, {"PG", "Postgres"}, {"Sql", "MsSql"},
      {"Mdb", "Access"}, {"Sqlite", "Sqlite"}, {"", ""},
  };
  // Short codes map to full kind names, and an empty code stays empty.
  for (const auto& [code, kind] : cases) EXPECT_EQ(NormalizeDBKind(code), kind);
}

}  // namespace
}  // namespace pentra
