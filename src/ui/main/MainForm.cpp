/*
 * Builds the main window: a table of toolbar and menu actions, the menus, a toolbar, and a
 * splitter that holds the database tree view on the left and the child window manager on the
 * right. Optional parts come in as pointers in context_.seams, and a null pointer leaves their
 * actions disabled with a "not available" hint. Logon and logoff switch the actions between their
 * two stored enabled states, fill or clear the tree, and set the status label and the caption.
 * Once the window is first shown, StartUp runs a logon. When the logon succeeds, it may then show
 * the start dialog. Wizards and SQL windows are opened through the seams, and SQL windows become
 * tabs of the child window manager.
 */
#include "ui/main/MainForm.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/DebugHelper.h"
#include "app/FileUtils.h"
#include "db/DBObjectFactory.h"
#include "session/ConvertTypeOptions.h"
#include "settings/SettingsApp.h"
#include "settings/UpdateCheck.h"
#include "ui/common/HelpWindow.h"
#include "ui/common/Icons.h"
#include "ui/common/WindowPlacing.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/DBInfoDlg.h"
#include "ui/dialogs/LoadOptionDlg.h"
#include "ui/dialogs/LogForm.h"
#include "ui/dialogs/SelectSourceFileTypeDlg.h"
#include "ui/dialogs/SqliteLogonForm.h"
#include "ui/dialogs/UpdateNotifyForm.h"
#include "ui/main/DBObjectView.h"
#include "ui/main/MDIFormManager.h"
#include "ui/widgets/FileEdit.h"

namespace pentra {

namespace {

// Converts the std::string values of the config, the logon and the log into QString.
QString Q(const std::string& text) { return QString::fromStdString(text); }

const QString kCaption = QStringLiteral("Pentravisor");
const QString kNotLoggedOnCaption = QStringLiteral("Pentravisor -- Not Logged On");
// Appended to the tooltip and status tip of an action whose window is absent, and of Scheduled
// Tasks.
const QString kNotAvailable = QStringLiteral(" (not available in this version)");
// The main window's size and place in the settings.
const char* const kPlaceName = "MainWindow";

}  // namespace

// One row of the action table: its states before and after logon, and whether the window
// that carries it out is part of the program.
struct TMainForm::TActionRow {
  const char* name;
  const char* caption;
  // Both icon names go to ProgramIcon; either may be null, as several rows show.
  const char* themeIcon;
  const char* bundledIcon;
  bool beforeLogon;
  bool afterLogon;
  // False when the seam that carries out the command is null; the action is then never enabled.
  bool available;
  // Connected to triggered only when available; null rows (Create Batch File, Exit, Select Task)
  // are wired in the constructor instead.
  void (TMainForm::*command)();
};

TMainForm::TMainForm(TMainFormContext context, QWidget* parent)
    : QMainWindow(parent), context_(std::move(context)), logon_(context_.dbFactory.GetLogon()) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(kCaption);
  setWindowIcon(ProgramIcon(nullptr, "pentravisor"));
  // The facade: the logon of the destination kind shows the SQLite logon dialog.
  logon_.SetLogonDialog(std::make_unique<TSqliteLogonDialog>(context_.store, true));
  // Logon failures reach the user as warning boxes with the program caption.
  logon_.SetErrorHandler([this](const std::string& message) { QMessageBox::warning(this, kCaption, Q(message)); });

  const TMainFormSeams& seams = context_.seams;
  const bool wizards = seams.wizards != nullptr;
  const bool sql = seams.sqlWindows != nullptr;
  // The rows must stay in the same order as targets below, because the loop pairs them by index;
  // both hold eleven entries.
  const TActionRow rows[] = {
      {"actLogon", "Logon", "network-connect", "logon", true, false, true, &TMainForm::Logon},
      {"actLogoff", "Logoff", "network-disconnect", "logoff", false, true, true, &TMainForm::Logoff},
      {"act1To1", "Import 1 File To 1 Table", "document-import", "import", false, true, wizards, &TMainForm::Import1To1},
      {"actNTo1", "Import N Files To 1 Table", "folder", "session", false, true, wizards, &TMainForm::ImportNTo1},
      {"actQuery", "Sql Query", "document-new", "query", false, true, sql, &TMainForm::NewQuery},
      {"actOpenSql", "Open Sql File", "document-open", nullptr, false, true, sql, &TMainForm::OpenSqlFile},
      {"actOpen1To1Session", "Open 1 To 1 Session", "document-open", "session", false, true, wizards, &TMainForm::Open1To1Session},
      {"actOpenNTo1Session", "Open N To 1 Session", "document-open", nullptr, false, true, wizards, &TMainForm::OpenNTo1Session},
      {"actCreateBatchFile", "Create Batch File", nullptr, nullptr, false, true, seams.automation != nullptr, nullptr},
      {"actExit", "Exit", "application-exit", nullptr, true, true, true, nullptr},
      {"actTaskList", "Select Task", "view-list-details", "tasks", false, true, wizards, nullptr},
  };
  QAction** targets[] = {&actLogon_, &actLogoff_, &act1To1_, &actNTo1_, &actQuery_, &actOpenSql_, &actOpen1To1Session_,
                         &actOpenNTo1Session_, &actCreateBatchFile_, &actExit_, &actTaskList_};
  // Each action is created and stored into its member through the pointer at the same index.
  for (size_t i = 0; i < std::size(rows); ++i) *targets[i] = MakeAction(rows[i]);
  actExit_->setShortcut(QKeySequence::Quit);
  actQuery_->setShortcut(QKeySequence::New);
  actOpenSql_->setShortcut(QKeySequence::Open);
  connect(actExit_, &QAction::triggered, this, &QWidget::close);
  if (seams.automation)
    connect(actCreateBatchFile_, &QAction::triggered, this, [this] { context_.seams.automation->CreateBatchFile(this); });
  if (wizards) connect(actTaskList_, &QAction::triggered, this, &TMainForm::ShowStartDialog);

  objectView_ = new TDBObjectView(context_.dbFactory, this);
  objectView_->SetTableWindows(seams.tables);
  // Viewing table data opens an SQL window, so it is allowed only when SQL windows exist.
  objectView_->SetCanViewData(sql);
  // The two import commands also appear in the tree's menu, after the view's own items.
  objectView_->AddMenuActions({act1To1_, actNTo1_});
  connect(objectView_, &TDBObjectView::ViewTableDataRequested, this, &TMainForm::ViewTableData);
  children_ = new TMDIFormManager(this);
  children_->SetSupportAddress(Q(context_.config.SupportEmail));
  auto* splitter = new QSplitter(this);
  splitter->setObjectName(QStringLiteral("splitter"));
  splitter->addWidget(objectView_);
  splitter->addWidget(children_);
  splitter->setStretchFactor(1, 1);
  // 233 + 719 = 952, the number passed to the place memory below; stretch factor 1 gives any extra
  // width to the window area.
  splitter->setSizes({233, 719});
  // Neither panel can be dragged down to nothing.
  splitter->setChildrenCollapsible(false);
  setCentralWidget(splitter);

  BuildMenus();
  BuildToolBar();
  lblDatabase_ = new QLabel(this);
  lblDatabase_->setObjectName(QStringLiteral("lblDatabase"));
  statusBar()->addPermanentWidget(lblDatabase_);
  // The form starts logged off: only Logon and Exit are enabled.
  ApplyLogonState(false);
  // Restores the stored size and place, passing 952 and 666 to Load.
  PutAt(this, TWindowPlaceMemory(context_.store, kPlaceName).Load(952, 666));
}

TMainForm::~TMainForm() = default;

QAction* TMainForm::MakeAction(const TActionRow& row) {
  auto* action = new QAction(QString::fromLatin1(row.caption), this);
  action->setObjectName(QString::fromLatin1(row.name));
  action->setIcon(ProgramIcon(row.themeIcon, row.bundledIcon));
  action->setProperty("beforeLogon", row.beforeLogon);
  // An absent window keeps its action disabled even after logon: with no wizards, Import 1 File To
  // 1 Table has false for both states.
  action->setProperty("afterLogon", row.afterLogon && row.available);
  const QString hint = QString::fromLatin1(row.caption) + (row.available ? QString() : kNotAvailable);
  action->setToolTip(hint);
  action->setStatusTip(hint);
  // Unavailable actions get no handler, so they do nothing even if enabled elsewhere.
  if (row.command && row.available) connect(action, &QAction::triggered, this, row.command);
  return action;
}

void TMainForm::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->addActions({act1To1_, actNTo1_, actQuery_, actOpenSql_, actOpen1To1Session_, actOpenNTo1Session_});
  file->addSeparator();
  file->addAction(actExit_);

  QMenu* database = menuBar()->addMenu(QStringLiteral("&Database"));
  database->addActions({actLogon_, actLogoff_});
  database->addSeparator();
  database->addAction(QStringLiteral("Database Information"), this, &TMainForm::ShowDatabaseInformation)
      ->setObjectName(QStringLiteral("actDatabaseInformation"));

  QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
  tools->addAction(actCreateBatchFile_);
  QAction* tasks = tools->addAction(QStringLiteral("Scheduled Tasks"));
  tasks->setObjectName(QStringLiteral("actScheduledTasks"));
  if (TAutomationWindows* automation = context_.seams.automation)
    connect(tasks, &QAction::triggered, this, [this, automation] { automation->ShowTaskScheduler(this); });
  else
    tasks->setEnabled(false), tasks->setToolTip(QStringLiteral("Scheduled Tasks") + kNotAvailable);

  QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
  options->addAction(QStringLiteral("Settings"), this, &TMainForm::ShowSettings)->setObjectName(QStringLiteral("actSettings"));

  QMenu* window = menuBar()->addMenu(QStringLiteral("&Window"));
  window->setObjectName(QStringLiteral("mnuWindow"));
  connect(window, &QMenu::aboutToShow, this, [this, window] {
    // Rebuilt on each opening, so the enabled states and the window list match the children at
    // that moment; clear() deletes the actions the menu created before.
    window->clear();
    const bool any = children_->Count() > 0;
    window->addAction(QStringLiteral("&Arrange"), children_, &TMDIFormManager::Arrange)->setEnabled(any);
    window->addAction(QStringLiteral("&Cascade"), children_, &TMDIFormManager::Cascade)->setEnabled(any);
    window->addAction(QStringLiteral("C&lose"), children_, &TMDIFormManager::CloseActive)->setEnabled(any);
    window->addAction(QStringLiteral("&Minimize All"), children_, &TMDIFormManager::MinimizeAll)->setEnabled(any);
    window->addAction(QStringLiteral("Tile &Horizontally"), children_, &TMDIFormManager::TileHorizontally)->setEnabled(any);
    window->addAction(QStringLiteral("&Tile Vertically"), children_, &TMDIFormManager::TileVertically)->setEnabled(any);
    // The separator is only needed before a non-empty window list.
    if (any) window->addSeparator();
    children_->AddWindowList(window);
  });

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help->addAction(QStringLiteral("Content"), this, &TMainForm::ShowHelpContent)->setShortcut(QKeySequence::HelpContents);
  help->addSeparator();
  help->addAction(QStringLiteral("Show Log"), this, &TMainForm::ShowLog)->setObjectName(QStringLiteral("actShowLog"));
  help->addAction(QStringLiteral("Open Exception File"), this, &TMainForm::OpenExceptionFile);
  help->addSeparator();
  QAction* homepage = help->addAction(QStringLiteral("Homepage"), this, &TMainForm::OpenHomepage);
  homepage->setObjectName(QStringLiteral("actHomepage"));
  // Empty config values disable Homepage and Support Email instead of opening an empty address.
  homepage->setEnabled(!context_.config.HomePage.empty());
  QAction* support = help->addAction(QStringLiteral("Support Email"), this, &TMainForm::OpenSupportEmail);
  support->setObjectName(QStringLiteral("actSupportEmail"));
  support->setEnabled(!context_.config.SupportEmail.empty());
  help->addSeparator();
  help->addAction(QStringLiteral("Check Update"), this, &TMainForm::CheckUpdate)->setObjectName(QStringLiteral("actCheckUpdate"));
  help->addAction(QStringLiteral("About Pentravisor"), this, &TMainForm::ShowAbout)->setObjectName(QStringLiteral("actAbout"));
}

void TMainForm::BuildToolBar() {
  QToolBar* bar = addToolBar(QStringLiteral("Main"));
  bar->setObjectName(QStringLiteral("tlbMain"));
  bar->setMovable(false);
  bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  const auto addButton = [bar](QAction* action, const char* name) {
    bar->addAction(action);
    bar->widgetForAction(action)->setObjectName(QString::fromLatin1(name));
  };
  addButton(actLogon_, "btnLogon");
  addButton(actLogoff_, "btnLogoff");
  const auto addDropDown = [bar](QAction* first, QAction* second, const char* name, const char* caption) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    auto* menu = new QMenu(button);
    menu->addActions({first, second});
    button->setMenu(menu);
    // In MenuButtonPopup mode the button runs the default action, and its arrow opens the menu
    // holding both actions.
    button->setDefaultAction(first);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setText(QString::fromLatin1(caption));
    button->setToolTip(first->toolTip());
    bar->addWidget(button);
    // The button runs the first command; its caption stays short.
    QObject::connect(first, &QAction::changed, button, [button, caption] { button->setText(QString::fromLatin1(caption)); });
  };
  addDropDown(act1To1_, actNTo1_, "btnImport", "Import");
  addButton(actQuery_, "btnQuery");
  addDropDown(actOpen1To1Session_, actOpenNTo1Session_, "btnOpenSession", "Open Session");
  addButton(actTaskList_, "btnTaskList");
}

// Goes by the live connection, not by the enabled state of the actions.
bool TMainForm::Connected() const { return logon_.Connection().Connected(); }

void TMainForm::ApplyLogonState(bool loggedOn) {
  for (QAction* action : {actLogon_, actLogoff_, act1To1_, actNTo1_, actQuery_, actOpenSql_, actOpen1To1Session_,
                          actOpenNTo1Session_, actCreateBatchFile_, actExit_, actTaskList_})
    action->setEnabled(action->property(loggedOn ? "afterLogon" : "beforeLogon").toBool());
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // Exit (Ctrl+Q) asks the child windows as Logoff does; one that stays keeps the program.
  if (!children_->CloseAll()) {
    event->ignore();
    return;
  }
  // A maximised window keeps the size it had before, for the next start.
  if (!isMaximized() && !isFullScreen()) TWindowPlaceMemory(context_.store, kPlaceName).Save(PlaceOf(this));
  // The base class accepts the event, so the window closes.
  QMainWindow::closeEvent(event);
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // showEvent runs on every show, but the start-up runs only the first time.
  if (startedUp_) return;
  startedUp_ = true;
  // After the window is on the screen: the logon dialog opens over it.
  QTimer::singleShot(0, this, &TMainForm::StartUp);
}

void TMainForm::StartUp() {
  // A connection made before the window appeared is only shown; otherwise the logon dialog opens.
  if (Connected())
    ShowLoggedOn();
  else
    Logon();
  if (!Connected() || !context_.seams.wizards) return;
  // The start dialog needs a connection and the wizards, and it is skipped when the setting
  // NotShowLaunch is set.
  if (!TAppSettings(context_.store).NotShowLaunch()) ShowStartDialog();
}

void TMainForm::ShowStartDialog() {
  context_.seams.wizards->ShowStartDialog(this);
  objectView_->Refresh();  // its wizards may have created or filled tables
}

void TMainForm::Logon() {
  // Any earlier connection is closed before the dialog; a failed or cancelled logon leaves the
  // form logged off.
  logon_.Logoff();
  if (logon_.LogonWithDialog()) ShowLoggedOn();
}

void TMainForm::ShowLoggedOn() {
  ApplyLogonState(true);
  objectView_->Load(Q(logon_.GetConnectionCaption()));
  lblDatabase_->setText(Q(logon_.GetConnectionCaption()));
  setWindowTitle(kCaption);
}

void TMainForm::Logoff() {
  // The child windows are asked first (one may keep unsaved text) and end the statements
  // they run before their connection closes; a window that stays keeps the logon.
  if (!children_->CloseAll()) return;
  logon_.Logoff();
  // If the connection is still open after Logoff, the form keeps its logged-on state.
  if (Connected()) return;
  ApplyLogonState(false);
  objectView_->Clear();
  lblDatabase_->clear();
  setWindowTitle(kNotLoggedOnCaption);
}

void TMainForm::RunWizard(const char* typeKey, const QString& sourceStoreType, const QString& sessionFile) {
  TConvertTypeOptions type = TConvertTypeOptions::CreateFromTypeKey(typeKey);
  // An empty source type keeps the one that the type key gives.
  if (!sourceStoreType.isEmpty()) type.SourceStoreType = sourceStoreType.toStdString();
  context_.seams.wizards->RunWizard(this, type, sessionFile);
  objectView_->Refresh();  // Create Table and the import may have added tables
  // Brings the main window back to the front once the wizard has ended.
  raise();
  activateWindow();
}

void TMainForm::Import1To1() {
  TSelectSourceFileTypeDlg dialog(this);
  if (dialog.exec() != QDialog::Accepted) return;
  // The dialog picks the source file type; a cancel starts no wizard.
  RunWizard("XmlToTable", dialog.SourceStoreType(), QString());
}

void TMainForm::ImportNTo1() { RunWizard("XmlSetToTable", QString(), QString()); }

QString TMainForm::ChooseFile(const QString& title, const QString& filter, const QString& extension) {
  QFileDialog dialog(this, title);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // The filter is written as "description|pattern" and converted to Qt's form by QtFileFilter.
  dialog.setNameFilter(QtFileFilter(filter));
  dialog.setDefaultSuffix(extension);
  // An empty result means the dialog was cancelled; every caller returns on it.
  return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().constFirst()
                                                                                 : QString();
}

void TMainForm::Open1To1Session() {
  const QString file = ChooseFile(QStringLiteral("Open 1 To 1 Session"),
                                  QStringLiteral("1 To 1 Xml Import Session (*.xif)|*.xif"), QStringLiteral("xif"));
  if (file.isEmpty()) return;
  TConvertTypeOptions type = TConvertTypeOptions::CreateFromTypeKey("XmlToTable");
  // The source type is read from the session file instead of being asked for.
  type.LoadSourceStoreType(file.toStdString());
  context_.seams.wizards->RunWizard(this, type, file);
  raise();
  activateWindow();
}

void TMainForm::OpenNTo1Session() {
  const QString file = ChooseFile(QStringLiteral("Open N To 1 Session"),
                                  QStringLiteral("N To 1 Xml Import Session (*.xin)|*.xin"), QStringLiteral("xin"));
  if (!file.isEmpty()) RunWizard("XmlSetToTable", QString(), file);
}

void TMainForm::NewQuery() {
  // The leading space in the title is trimmed again in the Window menu list.
  children_->OpenChild([this] { return context_.seams.sqlWindows->NewQueryWindow(); }, QStringLiteral(" Query"));
}

void TMainForm::OpenSqlFile() {
  const QString file = ChooseFile(QStringLiteral("Open Sql File"), QStringLiteral("Sql File (*.sql)|*.sql"), QStringLiteral("sql"));
  if (file.isEmpty()) return;
  children_->OpenChild([this, file] { return context_.seams.sqlWindows->OpenSqlFile(file); },
                       QStringLiteral(" ") + QFileInfo(file).fileName());
}

void TMainForm::ViewTableData(const QString& sql) {
  // The tree asks for this only when SetCanViewData was given true, and the check keeps the call
  // harmless without SQL windows.
  if (!context_.seams.sqlWindows) return;
  // The statement itself becomes the tab title.
  children_->OpenChild([this, sql] { return context_.seams.sqlWindows->RunStatement(sql); }, QStringLiteral(" ") + sql);
}

void TMainForm::ShowDatabaseInformation() {
  TDBInfoDlg dialog(nullptr, &logon_, this);
  dialog.exec();
}

void TMainForm::ShowSettings() {
  // The creator must outlive the dialog, which holds a reference to it; both end with this
  // function.
  const std::unique_ptr<TTableCreator> creator = context_.dbFactory.CreateTableCreator();
  TLoadOptionDlg dialog(*creator, context_.configPath, this);
  dialog.exec();
}

void TMainForm::ShowHelpContent() {
  ShowHelp(this, context_.opener, QStringLiteral("index.html"));
}

void TMainForm::ShowLog() {
  TLogForm form(Q(TDebugHelper::Instance().DebugLog().GetText()), this);
  form.exec();
}

void TMainForm::OpenExceptionFile() {
  const QString path = Q(context_.exceptionLogPath);
  // A missing file gets a message naming the expected path instead of a failed open.
  if (!QFileInfo::exists(path)) {
    QMessageBox::information(this, kCaption, QStringLiteral("No error has been logged yet:\n%1 does not exist.").arg(path));
    return;
  }
  OpenWithShell(this, context_.opener, QUrl::fromLocalFile(path));
}

void TMainForm::OpenHomepage() { OpenWithShell(this, context_.opener, QUrl::fromUserInput(Q(context_.config.HomePage))); }

void TMainForm::OpenSupportEmail() {
  QUrl mail;
  mail.setScheme(QStringLiteral("mailto"));
  // The trimmed address becomes the path of a mailto URL.
  mail.setPath(Q(context_.config.SupportEmail).trimmed());
  OpenWithShell(this, context_.opener, mail);
}

void TMainForm::CheckUpdate() {
  if (!updateCheck_)
    updateCheck_ = std::make_unique<TUpdateCheck>(context_.store, context_.config.VersionCheckUrl, FileVersion("/proc/self/exe"));
  statusBar()->showMessage(QStringLiteral("Checking for updates ..."));
  updateCheck_->CheckUpdate([this](const TUpdateInfo& info) {
    // Queued to this form, so the status bar and the dialog are handled in the form's thread by
    // the event loop, and the call is dropped if the form is destroyed first.
    QMetaObject::invokeMethod(this, [this, info] {
      statusBar()->clearMessage();
      ShowUpdateResult(info, QString::fromLatin1(TUpdateNotifyForm::kCheckCaption));
    }, Qt::QueuedConnection);
  });
}

void TMainForm::ShowUpdateResult(const TUpdateInfo& info, const QString& caption) {
  // info.Page chooses between the home page and the news page from the config to show in the form.
  TUpdateNotifyForm form(info, caption, Q(info.Page(context_.config.HomePage, context_.config.NewsPage)), context_.store,
                         this);
  form.SetOpener(context_.opener);
  form.exec();
}

void TMainForm::ShowAbout() {
  TAboutBox box(this);
  box.exec();
}

}  // namespace pentra
