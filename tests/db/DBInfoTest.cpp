/*
 * Tests how TDBLogon reports and opens connections. GetDBVersionText gives one block of engine
 * name and library version for a logon, and an empty text until that logon is connected.
 * GetDBInfoText labels the source block before the target block and leaves out a side that is null
 * or not connected. TFakeLogonDialog stands in for the logon window so LogonWithDialog can be
 * driven without a user.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "ErrorOf.h"
#include "TempDatabase.h"
#include "db/DBInfo.h"
#include "db/DBLogon.h"
#include "db/LogonDialog.h"
#include "db/SqliteDBLogonOption.h"
#include "db/SqliteLogonRules.h"

namespace pentra {
namespace {

TEST(DBInfo, ListsEachConnectedSideWithTheEngineVersion) {
  test::TTempFolder folder;
  const std::string path = folder.File("a.db");
  CreateSqliteFile(path);
  TDBLogon target("Sqlite", std::make_unique<TSqliteDBLogonOption>());
  TDBLogon source("Sqlite", std::make_unique<TSqliteDBLogonOption>());
  EXPECT_EQ(GetDBVersionText(target), "");
  // Neither side is connected yet, so both texts are empty.
  EXPECT_EQ(GetDBInfoText(&source, &target), "");

  target.LogonFromCommandLine({{"sqlite_database", path}});
  const std::string block = "DB Type: Sqlite\r\nVersion: " + std::string(sqlite3_libversion());
  EXPECT_EQ(GetDBVersionText(target), block);
  // Each block is followed by a blank line, with CRLF throughout, and the null source is left out.
  EXPECT_EQ(GetDBInfoText(nullptr, &target), "[Target DB]\r\n" + block + "\r\n\r\n");
  source.LogonFromCommandLine({{"sqlite_database", path}});
  EXPECT_EQ(GetDBInfoText(&source, &target), "[Source DB]\r\n" + block + "\r\n\r\n[Target DB]\r\n" + block + "\r\n\r\n");
}

// Stands for the logon window: records the mode and connects to the file it was told, or
// leaves the connection closed as a user who cancels.
class TFakeLogonDialog : public TLogonDialog {
public:
  explicit TFakeLogonDialog(std::string file, TFormUseMode* mode) : file_(std::move(file)), mode_(mode) {}
  // Records the mode LogonWithDialog opened the dialog in; the other steps mimic what the real
  // window does.
  void ShowModal(TSqliteConnection& connection, TDBLogonOption& options, TFormUseMode mode) override {
    *mode_ = mode;
    // An empty file stands for a user who cancels: the connection stays closed.
    if (file_.empty()) return;
    // The cast relies on the logon having been built with a TSqliteDBLogonOption, as both tests
    // here do.
    auto& sqlite = dynamic_cast<TSqliteDBLogonOption&>(options);
    sqlite.Database = file_;
    sqlite.ApplyToConnection(connection);
    connection.Open();
  }

private:
  std::string file_;
  TFormUseMode* mode_;
};

TEST(DBLogon, LogonWithDialogShowsASingleLogon) {
  test::TTempFolder folder;
  const std::string path = folder.File("a.db");
  CreateSqliteFile(path);
  TDBLogon logon("Sqlite", std::make_unique<TSqliteDBLogonOption>());
  // With no dialog set, LogonWithDialog raises an error instead of returning false.
  EXPECT_EQ(test::ErrorOf([&] { logon.LogonWithDialog(); }), "TDBLogon.LogonWithDialog: no logon dialog.");

  TFormUseMode mode = TFormUseMode::fumConfig;
  logon.SetLogonDialog(std::make_unique<TFakeLogonDialog>("", &mode));
  EXPECT_FALSE(logon.LogonWithDialog());
  // LogonWithDialog opens the dialog in single-logon mode and returns false when the connection
  // stays closed.
  EXPECT_EQ(mode, TFormUseMode::fumSingleLogon);

  logon.SetLogonDialog(std::make_unique<TFakeLogonDialog>(path, &mode));
  EXPECT_TRUE(logon.LogonWithDialog());
  // Once connected, the caption is the database file path.
  EXPECT_EQ(logon.GetConnectionCaption(), path);
}

}  // namespace
}  // namespace pentra
