/*
 * Tests TLogonBatchFileCreator, which stores a database logon in a session file and writes a shell
 * script that runs the program on that session. Each test works in a temporary folder with a
 * Sqlite target logon and a session file whose name holds a space. NewOptions derives the file
 * names and the kind word. Create checks the options, writes the logon with its password
 * encrypted, and writes the script. The cipher key is set in SetUp and put back to the default in
 * TearDown, so other tests see the usual key.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "TempDir.h"
#include "app/IniFile.h"
#include "db/PasswordCipher.h"
#include "db/SqliteDBLogonOption.h"
#include "automation/BatchFileCreator.h"
#include "automation/BatchScript.h"
#include "app/CronProcess.h"

namespace pentra {
namespace {

// Gives the permission bits, or -1 when stat fails, so a missing file never equals an expected
// mode.
int Mode(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

class BatchFileCreatorTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetCipherKeyText("t3st!");
    logon_.Database = dir_.Write("data/target.db", "");
    // Both quote kinds are in the password, and its plain text is searched for later; it must
    // appear neither in the caption text nor in the session file.
    logon_.Password = "se\"cr'et";
    logon_.UseUnicode = "True";
    session_ = dir_.Write("jobs/my orders.session.xif", "\r\n[Load]\r\nSourceFileName=/x.xml\r\n");
  }
  void TearDown() override { SetCipherKeyText(std::string(TPasswordCipher::kDefaultKeyText)); }

  testing::TempDir dir_;
  TSqliteDBLogonOption logon_;
  std::string session_;
  // Built with no source logon and the fixture's logon as target, which the options' SourceLogon
  // and TargetLogon are expected to mirror.
  TLogonBatchFileCreator creator_{nullptr, &logon_};
};

TEST_F(BatchFileCreatorTest, OptionsForASessionFileAreNamedAfterIt) {
  // The log and batch names replace the last extension: "my.session.xif" gives "my.session.log"
  // and "my.session.sh". The kind word is lowercased, and any word other than "task" becomes
  // "session". With no file name, both derived names stay empty.
  const TLogonBatchOptions options = creator_.NewOptions("/home/u/Jobs/my.session.xif");
  EXPECT_EQ(options.SessionFile, "/home/u/Jobs/my.session.xif");
  EXPECT_EQ(options.LogFile, "/home/u/Jobs/my.session.log");
  EXPECT_EQ(options.BatchFile, "/home/u/Jobs/my.session.sh");
  EXPECT_EQ(options.KindWord, "session");
  EXPECT_EQ(options.TargetLogon, &logon_);
  EXPECT_EQ(options.SourceLogon, nullptr);
  EXPECT_EQ(creator_.NewOptions("/a.xin", "TASK").KindWord, "task");
  EXPECT_EQ(creator_.NewOptions("/a.xin", "other").KindWord, "session");
  const TLogonBatchOptions empty = creator_.NewOptions();
  EXPECT_EQ(empty.LogFile, "");
  EXPECT_EQ(empty.BatchFile, "");
}

TEST_F(BatchFileCreatorTest, LogonsAreDescribedWithoutTheirPassword) {
  EXPECT_EQ(creator_.SourceCaption(), "");
  EXPECT_EQ(creator_.TargetCaption(), "Sqlite (Target DB)");
  const std::string text = TLogonBatchFileCreator::MaskedLogonText(logon_);
  EXPECT_EQ(text, " sqlite_database=\"" + logon_.Database +
                      "\" sqlite_password=\"******\" sqlite_unicode=\"True\"");
  EXPECT_EQ(text.find("cr'et"), std::string::npos);
}

TEST_F(BatchFileCreatorTest, ChecksComeInOrderAndAFailedOneWritesNothing) {
  TSqliteDBLogonOption noDatabase;
  const std::string batch = dir_.Path("jobs/run.sh");
  const std::string log = dir_.Path("jobs/run.log");
  struct Case {
    TDBLogonOption* logon;
    std::string session, log, batch, message;
  };
  // Each case breaks one check while every field checked before it is valid, so the message shows
  // the order. The logon is checked first, then the session, log and batch names, then their
  // clashes with the session file, and last that the session file exists. A path through "../" to
  // the session file still counts as a clash.
  const std::vector<Case> cases = {
      {&noDatabase, session_, log, batch, "Please choose Sqlite file."},
      {&logon_, "", log, batch, "Please enter sessoin file name."},
      {&logon_, session_, "", batch, "Please enter log file name."},
      {&logon_, session_, log, "", "Please enter batch file name."},
      {&logon_, session_, session_, batch, "Log file can not be the session file."},
      {&logon_, session_, log, dir_.Path("jobs/../jobs/my orders.session.xif"),
       "Batch file can not be the session file."},
      {&logon_, dir_.Path("jobs/missing.xif"), log, batch, "File " + dir_.Path("jobs/missing.xif") + " not exists."},
  };
  for (const Case& c : cases) {
    // The options come from a creator built for the case's logon but are passed to creator_. The
    // logon checked is therefore the one inside the options: the first case fails even though
    // creator_ has a database.
    TLogonBatchOptions options = TLogonBatchFileCreator(nullptr, c.logon).NewOptions();
    options.SessionFile = c.session;
    options.LogFile = c.log;
    options.BatchFile = c.batch;
    EXPECT_FALSE(creator_.Create(options)) << c.message;
    EXPECT_EQ(options.Message, c.message);
  }
  // No failed case wrote anything: no script, no logon section in the session file, and no file
  // created where the session file was missing.
  EXPECT_FALSE(std::filesystem::exists(batch));
  EXPECT_FALSE(TIniFile(session_).SectionExists("TargetDB"));
  EXPECT_FALSE(std::filesystem::exists(dir_.Path("jobs/missing.xif")));
}

TEST_F(BatchFileCreatorTest, TheLogonGoesIntoTheSessionFileAndTheScriptRunsTheSession) {
  // A stand-in for the program that writes each argument it got on its own line.
  const std::string program = dir_.Write("bin/pentra vi'sor", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");
  chmod(program.c_str(), 0755);
  TLogonBatchOptions options = creator_.NewOptions(session_);
  options.ProgramPath = program;

  // Create's result must be true; when it is not, Message says which check failed.
  ASSERT_TRUE(creator_.Create(options)) << options.Message;

  const TIniFile ini(session_);
  EXPECT_EQ(ini.ReadString("Load", "SourceFileName"), "/x.xml");
  EXPECT_EQ(ini.ReadString("TargetDB", "Database"), logon_.Database);
  // The stored password is EncryptPassword of the plain one under the key set in SetUp, and the
  // plain text never appears in the file.
  EXPECT_EQ(ini.ReadString("TargetDB", "Password"), EncryptPassword(logon_.Password));
  EXPECT_EQ(dir_.Read("jobs/my orders.session.xif").find("cr'et"), std::string::npos);
  // Once the file holds the logon, only its owner may read or write it.
  EXPECT_EQ(Mode(session_), 0600);

  const std::string batch = dir_.Path("jobs/my orders.session.sh");
  const std::string log = dir_.Path("jobs/my orders.session.log");
  EXPECT_EQ(dir_.Read("jobs/my orders.session.sh"), BatchScriptText(program, "session", session_, log));
  EXPECT_EQ(Mode(batch), 0755);
  const TProcessResult run = RunProcess({batch});
  EXPECT_EQ(run.ExitCode, 0) << run.ErrorOutput;
  // The recorded arguments show the script passed exactly session= and logfile= with full paths,
  // the space in each name kept intact.
  EXPECT_EQ(dir_.Read("bin/pentra vi'sor.args"), "session=" + session_ + "\nlogfile=" + log + "\n");

  // The command-line run reads the same logon back.
  TSqliteDBLogonOption loaded;
  loaded.LoadFromIni(session_, "TargetDB");
  EXPECT_EQ(loaded.Database, logon_.Database);
  EXPECT_EQ(loaded.Password, logon_.Password);
}

TEST_F(BatchFileCreatorTest, RelativeNamesAreWrittenAsFullPaths) {
  // The working directory is changed so the relative name resolves in jobs. It is restored before
  // the first ASSERT, so a failure cannot leave later tests in the wrong folder.
  const auto saved = std::filesystem::current_path();
  std::filesystem::current_path(dir_.Path("jobs"));
  TLogonBatchOptions options = creator_.NewOptions("my orders.session.xif");
  options.ProgramPath = "/opt/pentravisor";
  const bool created = creator_.Create(options);
  std::filesystem::current_path(saved);
  ASSERT_TRUE(created) << options.Message;
  EXPECT_EQ(dir_.Read("jobs/my orders.session.sh"),
            BatchScriptText("/opt/pentravisor", "session", session_, dir_.Path("jobs/my orders.session.log")));
  EXPECT_TRUE(TIniFile(session_).SectionExists("TargetDB"));
}

}  // namespace
}  // namespace pentra
