/*
 * Tests TBatchFileDialogModel, the dialog-side layer over TLogonBatchFileCreator. It covers the
 * texts its two panels show, the field label chosen by the kind word, the log and batch names
 * preset from a session file, and what Create returns and reports. TargetText follows changes to
 * the fixture's logon made after the model was built, so the model reads the logon at call time.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "app/IniFile.h"
#include "automation/BatchFileDialogModel.h"
#include "automation/BatchScript.h"
#include "db/SqliteDBLogonOption.h"

namespace pentra {
namespace {

class BatchFileDialogModelTest : public ::testing::Test {
protected:
  void SetUp() override {
    logon_.Database = dir_.Write("data/orders.db", "");
    logon_.Password = "hidden";
  }

  testing::TempDir dir_;
  TSqliteDBLogonOption logon_;
  TLogonBatchFileCreator creator_{nullptr, &logon_};
};

TEST_F(BatchFileDialogModelTest, PanelsShowTheTargetLogonWithoutItsPassword) {
  const TBatchFileDialogModel model(creator_);
  EXPECT_EQ(model.SourceCaption(), "");
  // A side without a logon gets an empty caption and a fixed note instead of logon text.
  EXPECT_EQ(model.SourceText(), "No database logon on this side.");
  EXPECT_EQ(model.TargetCaption(), "Sqlite (Target DB)");
  EXPECT_EQ(model.TargetText(),
            "sqlite_database=\"" + logon_.Database + "\" sqlite_password=\"******\" sqlite_unicode=\"True\"");
  logon_.Password.clear();  // no password is not shown as a hidden one
  EXPECT_NE(model.TargetText().find("sqlite_password=\"\" "), std::string::npos);
}

TEST_F(BatchFileDialogModelTest, TheKindWordNamesTheFirstFieldAndTheScriptsParameter) {
  EXPECT_EQ(TBatchFileDialogModel(creator_).SessionFileLabel(), "Session File");
  // Only "task", in any case, selects Task, and the options carry the word lowercased; "job" falls
  // back to Session.
  EXPECT_EQ(TBatchFileDialogModel(creator_, "Task").SessionFileLabel(), "Task File");
  EXPECT_EQ(TBatchFileDialogModel(creator_, "Task").Options().KindWord, "task");
  EXPECT_EQ(TBatchFileDialogModel(creator_, "job").SessionFileLabel(), "Session File");
}

TEST_F(BatchFileDialogModelTest, ASessionFilePresetsTheOtherTwoAndCreateWritesThem) {
  const std::string session = dir_.Write("my jobs/my.session.xif", "\r\n[Load]\r\nDestTable=orders\r\n");
  TBatchFileDialogModel model(creator_, "task");
  model.SetProgramPath("/opt/pentravisor/pentravisor");
  model.SetSessionFile(session);
  EXPECT_EQ(model.Options().LogFile, dir_.Path("my jobs/my.session.log"));
  EXPECT_EQ(model.Options().BatchFile, dir_.Path("my jobs/my.session.sh"));

  const std::string batch = dir_.Path("my jobs/run it.sh");
  // Blanks around the session name must not matter to Create. The batch name differs from the
  // preset one, and the script takes the log name given, not one derived from the batch name.
  ASSERT_TRUE(model.Create(" " + session + " ", model.Options().LogFile, batch)) << model.Message();
  EXPECT_EQ(model.CreatedMessage(), "File " + batch + " Created.");
  EXPECT_EQ(testing::ReadAll(batch), BatchScriptText("/opt/pentravisor/pentravisor", "task", session,
                                                     dir_.Path("my jobs/my.session.log")));
  EXPECT_TRUE(TIniFile(session).SectionExists("TargetDB"));
}

TEST_F(BatchFileDialogModelTest, AFailedCheckSaysWhyAndWritesNothing) {
  const std::string session = dir_.Write("my.session.xif", "\r\n[Load]\r\n");
  TBatchFileDialogModel model(creator_);
  model.SetSessionFile(session);
  // A log name of blanks only fails the log check, and then neither the script nor the logon
  // section is written.
  EXPECT_FALSE(model.Create(session, "  ", model.Options().BatchFile));
  EXPECT_EQ(model.Message(), "Please enter log file name.");
  EXPECT_FALSE(std::filesystem::exists(model.Options().BatchFile));
  EXPECT_FALSE(TIniFile(session).SectionExists("TargetDB"));
}

}  // namespace
}  // namespace pentra
