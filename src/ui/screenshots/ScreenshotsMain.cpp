// pentravisor-screenshots OUTPUT_FOLDER EXAMPLES_FOLDER: opens the program's windows on the
// bundled example database and writes one PNG per window into OUTPUT_FOLDER. Run it on a
// display (make screenshots runs it under Xvfb). The settings, data and the database live in
// a temporary folder; the example database gets a view besides its table so that the tree
// shows both groups.
#include <stdlib.h>

#include <filesystem>
#include <iostream>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "app/DebugHelper.h"
#include "app/FileUtils.h"
#include "app/RegistryStore.h"
#include "app/ShellOpen.h"
#include "db/DBObjectFactory.h"
#include "db/SqliteDBLogonOption.h"
#include "db/SqliteLogonRules.h"
#include "program/CoreClasses.h"
#include "settings/SettingsApp.h"
#include "settings/UpdateCheck.h"
#include "ui/ProgramWindows.h"
#include "ui/common/HelpPages.h"
#include "ui/common/HelpWindow.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/DBInfoDlg.h"
#include "ui/dialogs/ExceptionReportDlg.h"
#include "ui/dialogs/LoadOptionDlg.h"
#include "ui/dialogs/LogForm.h"
#include "ui/dialogs/SqliteLogonForm.h"
#include "ui/dialogs/UpdateNotifyForm.h"
#include "ui/main/DBObjectView.h"
#include "ui/main/MainForm.h"
#include "ui/screenshots/AutomationScreenshots.h"
#include "ui/screenshots/DestinationScreenshots.h"
#include "ui/screenshots/SqlScreenshots.h"
#include "ui/screenshots/WizardScreenshots.h"

using namespace pentra;

namespace {

QString outputFolder;

// Lets the window lay itself out and paint, then writes it as NAME.png.
void Capture(QWidget& window, const char* name) {
  window.show();
  window.raise();
  window.activateWindow();
  QElapsedTimer settle;
  settle.start();
  while (settle.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 50);
  const QString path = outputFolder + "/" + name + ".png";
  if (!window.grab().save(path, "PNG")) std::cerr << "cannot write " << path.toStdString() << "\n";
  std::cout << path.toStdString() << "\n";
}

void ExpandAll(QTreeWidget* tree) {
  tree->expandAll();
  QTreeWidgetItem* tables = tree->topLevelItem(0)->child(0);
  tree->setCurrentItem(tables->child(0));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "Usage: pentravisor-screenshots OUTPUT_FOLDER EXAMPLES_FOLDER\n";
    return 2;
  }
  QTemporaryDir home;
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"})
    setenv(name, (home.path() + "/" + name).toLocal8Bit().constData(), 1);
  RegisterCoreClasses();
  TDebugHelper::Instance();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Pentravisor"));
  outputFolder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  QDir().mkpath(outputFolder);
  const std::string examples = std::filesystem::absolute(argv[2]).string();

  // The example database: its table from the example's script, and a view.
  // A short, fixed path reads better in the pictures than a temporary one.
  const std::string database = "/tmp/pentravisor-example/orders.db";
  std::filesystem::remove_all("/tmp/pentravisor-example");
  CreateFolders("/tmp/pentravisor-example");
  TDBObjectFactory factory("Sqlite");
  const std::unique_ptr<TRegistryStore> userStore = CreateRegistryStore();
  TRegistryStore& store = *userStore;
  {
    TSqliteDBLogonOption options;
    options.Database = database;
    TSqliteConnection connection;
    ConnectSqliteLogon(options, connection, store, "", true);  // as the logon dialog does
    connection.ExecSql(LoadText(examples + "/orders.sql"));
    connection.ExecSql("CREATE VIEW IF NOT EXISTS paid_orders AS SELECT * FROM orders WHERE status = 'paid'");
  }
  factory.GetLogon().LogonFromCommandLine({{"sqlite_database", database}});

  const std::string dataFolder = ApplicationDataFolder();
  // The start dialog, which the main window opens at start, has a picture of its own (with
  // the setting as a new user has it).
  TAppSettings(store).SetNotShowLaunch(true);
  const TProgramWindows windows(factory, store);
  TMainFormContext context{factory, store, TConfigSettings(), dataFolder + "/config.ini", dataFolder + "/exception.log"};
  context.seams = windows.Seams();
  TMainForm form(context);
  form.resize(952, 666);
  form.show();
  QElapsedTimer start;
  start.start();
  while (form.ObjectView().Tree()->topLevelItemCount() == 0 && start.elapsed() < 5000) QApplication::processEvents();
  ExpandAll(form.ObjectView().Tree());
  Capture(form, "main-window");
  TAppSettings(store).SetNotShowLaunch(false);

  {
    TSqliteDBLogonOption options;
    TSqliteConnection connection;
    TSqliteLogonForm logon(store, options, connection, TFormUseMode::fumSingleLogon, true, &form);
    Capture(logon, "logon");
  }
  {
    TDBInfoDlg info(nullptr, &factory.GetLogon(), &form);
    Capture(info, "database-information");
  }
  {
    const std::unique_ptr<TTableCreator> creator = factory.CreateTableCreator();
    TLoadOptionDlg options(*creator, dataFolder + "/config.ini", &form);
    Capture(options, "options");
  }
  {
    TUpdateNotifyForm latest(TUpdateInfo{false, "", "1.0"}, TUpdateNotifyForm::kCheckCaption, QString(), store, &form);
    Capture(latest, "check-update");
    TUpdateNotifyForm newer(TUpdateInfo{true, "1.1", "1.0"}, TUpdateNotifyForm::kNotifyCaption,
                            QStringLiteral("https://www.example.com/pentravisor"), store, &form);
    Capture(newer, "upgrade-notify");
  }
  {
    TLogForm log(QString::fromStdString(TDebugHelper::Instance().DebugLog().GetText()), &form);
    Capture(log, "log");
  }
  {
    TAboutBox about(&form);
    Capture(about, "about");
  }
  {
    // The help window a desktop without a web browser shows.
    THelpWindow help(HelpPagePath(QStringLiteral("getting-started.html")), [](const QUrl&) { return kShellOpenSucceeded; },
                     &form);
    Capture(help, "help-window");
  }
  {
    form.activateWindow();
    const std::string screenshot = dataFolder + "/screenshot.jpg";
    form.grab().save(QString::fromStdString(screenshot), "JPEG", 70);
    TExceptionReportDlg report("no such table: order_lines\r\nselect * from [order_lines]", screenshot,
                               {"", dataFolder, dataFolder + "/reports", ""}, &form);
    Capture(report, "error-report");
  }
  CaptureWizardWindows(form, factory, "/tmp/pentravisor-example", examples, Capture);
  CaptureAutomationWindows(form, factory, "/tmp/pentravisor-example", examples, Capture);
  CaptureSqlWindows(form, factory, store, examples, Capture);
  CaptureDestinationWindows(form, factory, "/tmp/pentravisor-example", examples, Capture);
  return 0;
}
