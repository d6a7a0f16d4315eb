#pragma once
// The main window: the database tree on the left, the child windows with their tabs on the
// right, and the commands of the program in its menus and tool bar.
#include <memory>
#include <string>

#include <QMainWindow>

#include "settings/SettingsConfig.h"
#include "ui/common/ShellOpener.h"
#include "ui/main/MainFormSeams.h"

class QAction;
class QLabel;
class QMenu;

namespace pentra {

class TDBLogon;
class TDBObjectFactory;
class TDBObjectView;
class TMDIFormManager;
class TRegistryStore;
class TUpdateCheck;
struct TUpdateInfo;

// What the main window works with; none of it is owned.
struct TMainFormContext {
  TDBObjectFactory& dbFactory;  // the destination database's objects
  TRegistryStore& store;        // the user's settings
  TConfigSettings config;       // [Service] addresses
  std::string configPath;       // config.ini, written by "Settings"
  std::string exceptionLogPath;
  TShellOpener opener = DesktopOpen;
  TMainFormSeams seams;
};

class TMainForm : public QMainWindow {
  Q_OBJECT
public:
  explicit TMainForm(TMainFormContext context, QWidget* parent = nullptr);
  ~TMainForm() override;

  bool Connected() const;
  TMDIFormManager& Children() const { return *children_; }
  TDBObjectView& ObjectView() const { return *objectView_; }

  // The commands.
  void Logon();
  void Logoff();
  void Import1To1();
  void ImportNTo1();
  void NewQuery();
  void OpenSqlFile();
  void Open1To1Session();
  void OpenNTo1Session();
  void ViewTableData(const QString& sql);
  void ShowDatabaseInformation();
  void ShowSettings();
  void ShowHelpContent();
  void ShowLog();
  void OpenExceptionFile();
  void OpenHomepage();
  void OpenSupportEmail();
  void CheckUpdate();
  void ShowAbout();
  // The result of an update check, in the window of that caption.
  void ShowUpdateResult(const TUpdateInfo& info, const QString& caption);

protected:
  void showEvent(QShowEvent* event) override;
  // Closes the child windows, unless one stays, and remembers the window's size and place.
  void closeEvent(QCloseEvent* event) override;

private:
  struct TActionRow;
  QAction* MakeAction(const TActionRow& row);
  void BuildMenus();
  void BuildToolBar();
  void StartUp();
  void ApplyLogonState(bool loggedOn);
  // The after-logon states, the tree of the connected database and the caption.
  void ShowLoggedOn();
  // Both end with the tree read again: a wizard may have created or filled tables.
  void RunWizard(const char* typeKey, const QString& sourceStoreType, const QString& sessionFile);
  void ShowStartDialog();
  QString ChooseFile(const QString& title, const QString& filter, const QString& extension);

  TMainFormContext context_;
  TDBLogon& logon_;
  TDBObjectView* objectView_;
  TMDIFormManager* children_;
  QLabel* lblDatabase_;  // the connected database's path in the status bar
  std::unique_ptr<TUpdateCheck> updateCheck_;
  bool startedUp_ = false;

  QAction* actLogon_;
  QAction* actLogoff_;
  QAction* act1To1_;
  QAction* actNTo1_;
  QAction* actQuery_;
  QAction* actOpenSql_;
  QAction* actOpen1To1Session_;
  QAction* actOpenNTo1Session_;
  QAction* actCreateBatchFile_;
  QAction* actExit_;
  QAction* actTaskList_;
};

}  // namespace pentra
