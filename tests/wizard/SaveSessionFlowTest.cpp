// Saving the wizard's session on request and when the run page closes.
#include <gtest/gtest.h>

#include <filesystem>

#include "SessionFixture.h"
#include "app/IniFile.h"
#include "db/DBLogon.h"
#include "db/SqliteDBLogonOption.h"
#include "wizard/DataConvertController.h"
#include "wizard/SaveSessionFlow.h"
#include "wizard/ViewConfiguration.h"

namespace pentra {
namespace {

class TRecordingAsker : public TSaveSessionAsker {
public:
  bool Confirm(const std::string& text) override {
    questions.push_back(text);
    return answer;
  }
  void RunSaveDialog() override { ++dialogs; }
  bool answer = true;
  std::vector<std::string> questions;
  int dialogs = 0;
};

class TCheckedController : public TDataConvertController {
public:
  bool Validate() override { return valid; }
  void SaveSessionOptions() override { ++saves; }
  bool valid = true;
  int saves = 0;
};

class SaveSessionFlowTest : public ::testing::Test {
protected:
  SaveSessionFlowTest() { controllers.Add(&page); }
  testing::SessionFixture fixture;
  TConvertSessionFormMapper controllers;
  TCheckedController page;
  TRecordingAsker asker;
};

TEST_F(SaveSessionFlowTest, SaveOnRequestWithAFailingPageOpensNoDialog) {
  page.valid = false;
  EXPECT_FALSE(SaveOnRequest(controllers, asker));
  EXPECT_EQ(asker.dialogs, 0);
  EXPECT_EQ(page.saves, 0);
  page.valid = true;
  EXPECT_TRUE(SaveOnRequest(controllers, asker));
  EXPECT_EQ(page.saves, 1);
  EXPECT_EQ(asker.dialogs, 1);
}

TEST_F(SaveSessionFlowTest, CloseAsksOnlyForAChangedSessionWorthSaving) {
  // A new 1 To 1 session: no file, so changed; one item, so not empty.
  const auto fresh = fixture.NewBooksSession();
  EXPECT_TRUE(SaveOnClose(controllers, *fresh, asker));
  ASSERT_EQ(asker.questions.size(), 1u);
  EXPECT_EQ(asker.questions[0], "Save changed session now?\r\n" + fresh->GetCaption());
  EXPECT_EQ(asker.dialogs, 1);

  // The same session once saved and unchanged: nothing asked.
  const std::string file = fixture.dir.Path("books.xif");
  fresh->SaveToFile(file);
  asker.questions.clear();
  EXPECT_TRUE(SaveOnClose(controllers, *fresh, asker));
  EXPECT_TRUE(asker.questions.empty());

  // A new N To 1 session whose folder holds no files: empty, nothing asked.
  const auto folder = fixture.factory->NewSession(TConvertTypeOptions::CreateFromTypeKey("XmlSetToTable"));
  EXPECT_TRUE(SaveOnClose(controllers, *folder, asker));
  EXPECT_TRUE(asker.questions.empty());
  EXPECT_EQ(asker.dialogs, 1);
}

TEST_F(SaveSessionFlowTest, CloseWithAFailingPageStaysAndNoSaysClose) {
  const auto session = fixture.NewBooksSession();
  page.valid = false;
  EXPECT_FALSE(SaveOnClose(controllers, *session, asker));
  EXPECT_EQ(asker.dialogs, 0);
  asker.answer = false;
  EXPECT_TRUE(SaveOnClose(controllers, *session, asker));
  EXPECT_EQ(asker.dialogs, 0);
}

TEST_F(SaveSessionFlowTest, TheDialogDescribesTheSessionOnOneLine) {
  const auto session = fixture.NewBooksSession();
  EXPECT_EQ(SaveDialogDescription(*session), "Save Session (From : " + fixture.dir.Path("books.xml") + "  To : DB: " +
                                                 fixture.dir.Path("books.db") + ", Table: books)");
}

// A plain save is enough for an unattended run: the file names the database, and a password
// stays out of it until the user asks for one with a batch file.
TEST_F(SaveSessionFlowTest, APlainSaveRecordsTheDatabaseButNoPassword) {
  TDBLogonOption& logon = fixture.factory->Context().destDBFactory->GetLogon().Options();
  logon.Password = "secret";
  logon.SavePassword = true;
  const auto session = fixture.NewBooksSession();
  const std::string file = fixture.dir.Path("books.xif");
  ASSERT_TRUE(SaveSessionAs(*session, file, &logon));

  const TIniFile ini(file);
  EXPECT_EQ(ini.ReadString("TargetDB", "Database"), fixture.dir.Path("books.db"));
  EXPECT_EQ(ini.ReadString("TargetDB", "Password"), "");
  EXPECT_FALSE(ini.ReadBool("TargetDB", "SavePassword", true));
  EXPECT_EQ(ini.ReadString("Load", "DestTable"), "books");
  EXPECT_FALSE(std::filesystem::exists(file + ".bak"));

  TDBLogon run("Sqlite", std::make_unique<TSqliteDBLogonOption>());
  EXPECT_TRUE(run.LogonFromIni(file, "TargetDB"));

  // Without a logon the session alone is written.
  const std::string bare = fixture.dir.Path("bare.xif");
  ASSERT_TRUE(SaveSessionAs(*session, bare, nullptr));
  EXPECT_FALSE(TIniFile(bare).SectionExists("TargetDB"));
}

}  // namespace
}  // namespace pentra
