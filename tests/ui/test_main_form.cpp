// The main window as a user meets it: the logon at start, the tree, its commands, and the
// child windows with their tabs.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QtTest>

#include "UiTestSupport.h"
#include "app/RegistryStore.h"
#include "db/DBObjectFactory.h"
#include "db/SqliteLogonRules.h"
#include "ui/dialogs/RenameTabDlg.h"
#include "ui/dialogs/SelectSourceFileTypeDlg.h"
#include "ui/dialogs/SqliteLogonForm.h"
#include "ui/main/DBObjectView.h"
#include "ui/main/MDIFormManager.h"
#include "ui/main/MainForm.h"
#include "ui/widgets/FileEdit.h"

using namespace pentra;

namespace {

// The commands that a logon enables, but only when their windows exist. The tests check all of
// them together: disabled before a logon or without seams, and enabled after a logon with seams.
const QStringList kLogonCommands = {"act1To1", "actNTo1", "actQuery", "actOpenSql", "actOpen1To1Session",
                                    "actOpenNTo1Session", "actTaskList"};

}  // namespace

// Each test builds its own form on a fresh SQLite file that holds two tables and one view. The
// fake SQL windows and wizards are steered and read back through their public fields.
class MainFormTest : public QObject {
  Q_OBJECT

  test::TUserFolders folders;
  // Path of the SQLite file that init deletes and recreates before each test.
  std::string database;
  // Built in init and released in cleanup, so no logon made through it carries over into the next
  // test.
  std::unique_ptr<TDBObjectFactory> factory;
  std::unique_ptr<TIniRegistryStore> store;
  test::TFakeSqlWindows sqlWindows;
  test::TFakeWizards wizards;

  // With withSeams false the context's seams stay unset. The test of commands without their
  // windows relies on this to see them disabled, with a "not available" tooltip.
  std::unique_ptr<TMainForm> MakeForm(bool withSeams) {
    // Built from the current factory and store, so init must have run before any form is made.
    TMainFormContext context{*factory, *store, TConfigSettings(), folders.Path("config.ini"), folders.Path("exception.log")};
    if (withSeams) {
      context.seams.sqlWindows = &sqlWindows;
      context.seams.wizards = &wizards;
    }
    // The form is constructed but not shown; in these tests the logon step starts only when it is
    // shown.
    auto form = std::make_unique<TMainForm>(context);
    return form;
  }

  // A form shown on a database that is already connected: the start skips the logon.
  std::unique_ptr<TMainForm> LoggedOnForm() {
    // A logon through the sqlite_database key connects the factory before the form exists, so show
    // finds the database already connected.
    factory->GetLogon().LogonFromCommandLine({{"sqlite_database", database}});
    auto form = MakeForm(true);
    form->show();
    // QTRY_COMPARE leaves its enclosing function with a bare return when it fails, which cannot
    // compile in a function that returns a form. Running it inside an immediately called void
    // lambda ends only the lambda on failure, and the form is still returned.
    [&] { QTRY_COMPARE(form->ObjectView().Tree()->topLevelItemCount(), 1); }();
    return form;
  }

  // Finds an action by its object name; the result is null when no child action has that name.
  QAction* Action(TMainForm& form, const QString& name) { return form.findChild<QAction*>(name); }

private slots:
  // Runs before every test. The old file is removed first, so each test starts with exactly
  // orders, lines and big_orders. The fakes' records and switches are reset because they live in
  // the fixture, which all tests share.
  void init() {
    database = folders.Path("orders.db");
    std::remove(database.c_str());
    CreateSqliteFile(database);
    TSqliteConnection connection;
    connection.SetDatabase(database);
    connection.Open();
    connection.ExecSql("create table orders (id integer primary key, customer text)");
    connection.ExecSql("create table lines (order_id integer, item text)");
    connection.ExecSql("create view big_orders as select * from orders where id > 10");
    factory = std::make_unique<TDBObjectFactory>("Sqlite");
    store = std::make_unique<TIniRegistryStore>(folders.Path("registry.ini"));
    sqlWindows.statements.clear();
    sqlWindows.fail = false;
    sqlWindows.keepOpen = false;
    wizards.runs.clear();
    wizards.startDialogs = 0;
    wizards.whileOpen = nullptr;
  }

  // Releases the factory after each test; the next init builds a new one.
  void cleanup() { factory.reset(); }

  void startWithoutConnectionAsksForALogonAndCancelLeavesCommandsDisabled() {
    auto form = MakeForm(true);
    bool asked = false;
    // The handler is given the logon dialog that show opens. Rejecting it is the user's Cancel.
    test::OnModal<TSqliteLogonForm>([&](TSqliteLogonForm* logon) {
      asked = true;
      QCOMPARE(logon->windowTitle(), QString("Logon - Pentravisor"));
      logon->reject();
    });
    form->show();
    QTRY_VERIFY(asked);
    // Lets events queued after the rejection run before the form's state is checked.
    QTest::qWait(0);
    QCOMPARE(form->windowTitle(), QString("Pentravisor"));
    QVERIFY(!form->Connected());
    for (const QString& name : kLogonCommands) QVERIFY2(!Action(*form, name)->isEnabled(), qPrintable(name));
    QVERIFY(Action(*form, "actLogon")->isEnabled());
    QVERIFY(!Action(*form, "actLogoff")->isEnabled());
    QCOMPARE(form->ObjectView().Tree()->topLevelItemCount(), 0);
    // The start dialog appears only after a successful logon.
    QCOMPARE(wizards.startDialogs, 0);
  }

  void logonShowsTheTreeEnablesTheCommandsAndShowsTheStartDialogOnce() {
    auto form = MakeForm(true);
    test::OnModal<TSqliteLogonForm>([&](TSqliteLogonForm* logon) {
      // Fills the file editor and presses Connect, so the logon goes through the dialog as a
      // user's would.
      logon->findChild<TFileEdit*>("edtSqliteFile")->SetFileName(QString::fromStdString(database));
      logon->findChild<QPushButton*>("btnConnect")->click();
    });
    form->show();
    QTRY_VERIFY(form->Connected());
    // The start dialog follows the logon asynchronously, so it is awaited. The count of 1 shows it
    // opened once and not again.
    QTRY_COMPARE(wizards.startDialogs, 1);
    QCOMPARE(form->windowTitle(), QString("Pentravisor"));
    for (const QString& name : kLogonCommands) QVERIFY2(Action(*form, name)->isEnabled(), qPrintable(name));
    QVERIFY(!Action(*form, "actLogon")->isEnabled());
    QVERIFY(Action(*form, "actLogoff")->isEnabled());

    QTreeWidget* tree = form->ObjectView().Tree();
    // The connection's node and the database label both show the full file path.
    QCOMPARE(tree->topLevelItem(0)->text(0), QString::fromStdString(database));  // the connection's caption
    QCOMPARE(tree->topLevelItem(0)->toolTip(0), QString::fromStdString(database));
    QCOMPARE(form->findChild<QLabel*>("lblDatabase")->text(), QString::fromStdString(database));
    QVERIFY(tree->topLevelItem(0)->isExpanded());
    // Exactly two groups, because init created tables and a view and nothing else.
    QCOMPARE(tree->topLevelItem(0)->childCount(), 2);
    QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), QString("Tables"));
    QCOMPARE(tree->topLevelItem(0)->child(1)->text(0), QString("Views"));
    // orders and lines, as created in init.
    QCOMPARE(test::Node(tree, "Tables")->childCount(), 2);
    QVERIFY(test::Node(tree, "Tables", "orders"));
    QVERIFY(test::Node(tree, "Views", "big_orders"));
    QVERIFY(!form->findChild<QWidget*>("cbbSchema")->isVisible());  // SQLite has no schemas
  }

  void commandsWithoutTheirWindowsStayDisabledAfterLogon() {
    factory->GetLogon().LogonFromCommandLine({{"sqlite_database", database}});
    // Same logon as LoggedOnForm, but without seams, so the form has no SQL windows or wizards to
    // open.
    auto form = MakeForm(false);
    form->show();
    QTRY_COMPARE(form->ObjectView().Tree()->topLevelItemCount(), 1);
    for (const QString& name : kLogonCommands) {
      QVERIFY2(!Action(*form, name)->isEnabled(), qPrintable(name));
      QVERIFY(Action(*form, name)->toolTip().endsWith("(not available in this version)"));
    }
    QVERIFY(Action(*form, "actLogoff")->isEnabled());
    QVERIFY(!form->findChild<QAction*>("actViewTableData")->isEnabled());
  }

  void logoffWithTwoChildWindowsClosesBothAndHidesTheTabBar() {
    auto form = LoggedOnForm();
    form->NewQuery();
    form->NewQuery();
    TMDIFormManager& children = form->Children();
    QCOMPARE(children.Count(), 2);
    QVERIFY(children.Pager()->isVisible());
    // Tab captions carry a leading space before the window's title; the rename test shows that a
    // renamed tab loses it.
    QCOMPARE(children.Pager()->tabText(0), QString(" Query"));

    form->Logoff();
    // Closing the children may finish after Logoff returns, so the count is awaited.
    QTRY_COMPARE(children.Count(), 0);
    QCOMPARE(children.Area()->subWindowList().size(), 0);
    QVERIFY(!children.Pager()->isVisible());
    // After a logoff the title differs from the plain title shown at start without a connection.
    QCOMPARE(form->windowTitle(), QString("Pentravisor -- Not Logged On"));
    QCOMPARE(form->ObjectView().Tree()->topLevelItemCount(), 0);
    QVERIFY(!Action(*form, "actQuery")->isEnabled());
    QVERIFY(Action(*form, "actLogon")->isEnabled());
    QVERIFY(!form->findChild<QAction*>("actRefresh")->isEnabled());
  }

  // A child window that stays (unsaved text the user keeps) keeps the logon and the program.
  void aChildThatStaysKeepsTheLogonAndTheProgram() {
    auto form = LoggedOnForm();
    form->NewQuery();
    // keepOpen makes the fake window refuse to close, so the logoff is abandoned while the window
    // remains.
    sqlWindows.keepOpen = true;
    form->Logoff();
    QVERIFY(form->Connected());
    QCOMPARE(form->Children().Count(), 1);
    // close returns false when the close event is ignored, which is the case while a child refuses
    // to close.
    QVERIFY(!form->close());  // Exit, Ctrl+Q
    QVERIFY(form->isVisible());
    sqlWindows.keepOpen = false;
    QVERIFY(form->close());
  }

  void closingATabActivatesTheTabToItsLeftOrTheLast() {
    auto form = LoggedOnForm();
    TMDIFormManager& children = form->Children();
    const auto openThree = [&] {
      for (const char* title : {"A", "B", "C"})
        children.OpenChild([] { return new QPlainTextEdit; }, QString::fromLatin1(title));
    };
    const auto activeTitle = [&] { return children.Pager()->tabText(children.Pager()->currentIndex()); };

    openThree();
    // With A, B, C open, closing index 0 leaves B, C; the active window is C, now at index 1.
    children.CloseTab(0);  // the first: the (new) last tab becomes active
    QTRY_COMPARE(children.Count(), 2);
    QCOMPARE(activeTitle(), QString("C"));
    QCOMPARE(children.Area()->activeSubWindow(), children.Child(1));

    children.CloseAll();
    QTRY_COMPARE(children.Count(), 0);
    openThree();
    // Closing B at index 1 activates A, the tab to its left.
    children.CloseTab(1);  // the second: the first becomes active
    QTRY_COMPARE(children.Count(), 2);
    QCOMPARE(activeTitle(), QString("A"));
    QCOMPARE(children.Area()->activeSubWindow(), children.Child(0));
  }

  void renamingATabRenamesItsWindowUnlessTheNameIsBlank() {
    auto form = LoggedOnForm();
    TMDIFormManager& children = form->Children();
    // The title has a leading space, as query tabs do; the rename dialog shows it trimmed as
    // "Query".
    children.OpenChild([] { return new QPlainTextEdit; }, " Query");
    const auto rename = [&](const QString& typed) {
      test::OnModal<TRenameTabDlg>([typed](TRenameTabDlg* dialog) {
        QCOMPARE(dialog->windowTitle(), QString("Rename Tab Name"));
        QCOMPARE(dialog->findChild<QLineEdit*>("edtCurrentName")->text(), QString("Query"));
        dialog->findChild<QLineEdit*>("edtNewName")->setText(typed);
        dialog->accept();
      });
      children.RenameTab(0);
    };
    // A name of only blanks is ignored, and the tab keeps its caption with the leading space.
    rename("   ");
    QCOMPARE(children.Pager()->tabText(0), QString(" Query"));
    // A name is trimmed at both ends before it becomes the caption and the window title.
    rename("  Open orders ");
    QCOMPARE(children.Pager()->tabText(0), QString("Open orders"));
    QCOMPARE(children.Child(0)->widget()->windowTitle(), QString("Open orders"));
  }

  void tilingHorizontallyStacksTheWindowsInFullWidthBands() {
    auto form = LoggedOnForm();
    TMDIFormManager& children = form->Children();
    children.OpenChild([] { return new QPlainTextEdit; }, "A");
    children.OpenChild([] { return new QPlainTextEdit; }, "B");
    // The viewport is measured before tiling. Tiling positions children within this rectangle.
    const QRect area = children.Area()->viewport()->rect();
    children.TileHorizontally();
    // Horizontal tiling gives each of the two children the full width and half the height. For
    // example, an 800 by 401 viewport gives child 0 the rectangle (0,0,800,200), and child 1
    // starts at top 200.
    QCOMPARE(children.Child(0)->geometry(), QRect(0, 0, area.width(), area.height() / 2));
    QCOMPARE(children.Child(1)->geometry().top(), area.height() / 2);
    children.TileVertically();
    // Vertical tiling starts child 1 at width/2 and gives it the rest, width - width/2. An odd
    // width of 801 therefore splits into 400 and 401.
    QCOMPARE(children.Child(1)->geometry(), QRect(area.width() / 2, 0, area.width() - area.width() / 2, area.height()));
  }

  void aChildThatCannotBeCreatedShowsSystemError() {
    auto form = LoggedOnForm();
    // Makes the fake refuse to create its window, which is the path that shows the System Error
    // box.
    sqlWindows.fail = true;
    QString text;
    test::OnModal<QMessageBox>([&](QMessageBox* box) {
      QCOMPARE(box->windowTitle(), QString("System Error"));
      text = box->text();
      box->close();
    });
    form->NewQuery();
    QVERIFY(text.contains("out of window handles"));
    QVERIFY(text.contains("Please report this failure"));
    // The failed creation leaves no child window behind.
    QCOMPARE(form->Children().Count(), 0);
  }

  void dropTableOnViewsAsksForATable() {
    auto form = LoggedOnForm();
    TDBObjectView& view = form->ObjectView();
    // Selects the Views group node itself, not a table.
    view.Tree()->setCurrentItem(test::Node(view.Tree(), "Views"));
    QVERIFY(!form->findChild<QAction*>("actDropTable")->isEnabled());
    QVERIFY(!form->findChild<QAction*>("actViewTableStruct")->isEnabled());
    QString text;
    // The helper records the text of the next message box into text and answers it.
    test::AnswerMessage(&text);
    view.DropTable();
    QCOMPARE(text, QString("Please select a table."));
    test::AnswerMessage(&text);
    // View Table Data also accepts a view, so its message names both.
    view.ViewTableData();
    QCOMPARE(text, QString("Please select a table or view."));
  }

  void dropTableAsksByNameAndReloadsTheTree() {
    auto form = LoggedOnForm();
    TDBObjectView& view = form->ObjectView();
    view.Tree()->setCurrentItem(test::Node(view.Tree(), "Tables", "lines"));
    QVERIFY(form->findChild<QAction*>("actDropTable")->isEnabled());
    QString question;
    // Cancel answers the question and leaves the table in place, as the next checks show.
    test::AnswerMessage(&question, QMessageBox::Cancel);
    view.DropTable();
    QCOMPARE(question, QString("Drop table lines?"));
    QVERIFY(test::Node(view.Tree(), "Tables", "lines"));

    test::AnswerMessage(&question, QMessageBox::Ok);
    view.DropTable();
    // After OK the tree is reloaded without lines, while orders remains.
    QVERIFY(!test::Node(view.Tree(), "Tables", "lines"));
    QVERIFY(test::Node(view.Tree(), "Tables", "orders"));
  }

  void viewTableDataOnAViewOpensAQueryWindowOnItsStatement() {
    auto form = LoggedOnForm();
    QTreeWidget* tree = form->ObjectView().Tree();
    QTreeWidgetItem* view = test::Node(tree, "Views", "big_orders");
    tree->setCurrentItem(view);
    // Emitting the signal directly stands in for the user's double-click. On a view it opens a
    // query window on a select of the view, with the name in brackets.
    emit tree->itemDoubleClicked(view, 0);
    QCOMPARE(sqlWindows.statements, QStringList{"select * from [big_orders]"});
    QCOMPARE(form->Children().Count(), 1);
    // The tab caption is the statement with the usual leading space.
    QCOMPARE(form->Children().Pager()->tabText(0), QString(" select * from [big_orders]"));
  }

  void importOneFileAsksWhereTheFileComesFrom() {
    auto form = LoggedOnForm();
    // Rejecting the source-type dialog cancels the import before any wizard runs.
    test::OnModal<TSelectSourceFileTypeDlg>([](TSelectSourceFileTypeDlg* dialog) { dialog->reject(); });
    form->Import1To1();
    QVERIFY(wizards.runs.isEmpty());
    test::OnModal<TSelectSourceFileTypeDlg>([](TSelectSourceFileTypeDlg* dialog) {
      // From a file is the preselected source.
      QVERIFY(dialog->findChild<QRadioButton*>("rbFile")->isChecked());
      dialog->findChild<QRadioButton*>("rbUrl")->setChecked(true);
      dialog->accept();
    });
    form->Import1To1();
    form->ImportNTo1();
    // Only the 1-to-1 import asks for the source, so the single handler was used up by the first
    // call, and the N-to-1 run records no Url.
    QCOMPARE(wizards.runs, (QStringList{"XmlToTable/Url/", "XmlSetToTable//"}));
  }

  // The wizards create tables (Create Table on the target page, an import): the tree shows
  // them when the wizard ends, without F5.
  void theTreeShowsTheTablesAWizardCreated() {
    auto form = LoggedOnForm();
    QTreeWidget* tree = form->ObjectView().Tree();
    int created = 0;
    // Runs while the fake wizard is open and creates a table on a separate connection. The counter
    // gives each wizard run a new table name.
    wizards.whileOpen = [&] {
      TSqliteConnection connection;
      connection.SetDatabase(database);
      connection.Open();
      connection.ExecSql("create table imported_" + std::to_string(++created) + " (id integer)");
    };
    form->ImportNTo1();
    QVERIFY(test::Node(tree, "Tables", "imported_1"));
    // The task list opens the start dialog's wizards, so a table created there must also appear
    // without a refresh.
    form->findChild<QAction*>("actTaskList")->trigger();  // the start dialog's wizards
    QVERIFY(test::Node(tree, "Tables", "imported_2"));
  }
};

// QTEST_MAIN creates the application object and runs the private slots, with init and cleanup
// around each test.
QTEST_MAIN(MainFormTest)
#include "test_main_form.moc"
