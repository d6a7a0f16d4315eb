// The wizards from their first page to the imported rows, driven as a user drives them:
// 1 To 1 on the bundled example, with the mouse and with the keyboard alone (each with the
// saved session run again on the command line, which finds the database in the session),
// N To 1 on a folder of three files with the file name as a column and the files moved
// away, and 1 To 1 from a URL served on 127.0.0.1.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

#include <filesystem>

#include "ExampleSession.h"
#include "LocalHttpServer.h"
#include "UiTestSupport.h"
#include "db/SqliteConnection.h"
#include "db/SqliteStatement.h"
#include "ui/destination/FieldMapModel.h"
#include "ui/dialogs/CreateTableDlg.h"
#include "ui/dialogs/SaveSessionDlg.h"
#include "ui/dialogs/SqlMessageForm.h"
#include "ui/widgets/FileEdit.h"
#include "ui/widgets/FolderEdit.h"
#include "ui/widgets/SqlTextView.h"
#include "ui/wizard/ConvertDlg.h"
#include "ui/wizard/ConvertWizard.h"
#include "ui/wizard/WizardDlg.h"
#include "ui/wizard/WizardPages.h"
#include "wizard/SetControllers.h"
#include "wizard/ViewConfiguration.h"
#include "wizard/XmlSourceView.h"

using namespace pentra;

namespace {

using test::Find;

void Next(QWidget* page) { qobject_cast<TWizardDlg*>(page)->NextButton()->click(); }

}  // namespace

class WizardEndToEndTest : public QObject {
  Q_OBJECT

  test::TUserFolders folders;
  std::unique_ptr<test::TExampleSession> example;

  std::unique_ptr<TConvertWizard> NewWizard(const char* key, const char* store) {
    TConvertTypeOptions type = TConvertTypeOptions::CreateFromTypeKey(key);
    if (*store) type.SourceStoreType = store;
    auto wizard = NewConvertWizard(*example->factory, type, {}, nullptr);
    if (!wizard->StartNew()) qFatal("the wizard does not start");
    return wizard;
  }
  static void WaitRead(TConvertWizard& wizard) {
    auto& view = dynamic_cast<TXmlSourceView&>(*wizard.Configuration().SourceSet().SourceController()->View());
    QTRY_VERIFY_WITH_TIMEOUT(!view.Loading(), 20000);
  }
  // From the set-table page: Next, Next, and the run until it has ended.
  static void RunFromSetTable(TConvertWizard& wizard, QWidget* setTable) {
    Next(setTable);
    QWidget* summary = wizard.Page(wizard.Flow().Plan().IndexOf(TWizardPageKind::Summary));
    QVERIFY(summary->isVisible());
    Next(summary);
    TConvertDlg* run = wizard.RunPage();
    QTRY_VERIFY_WITH_TIMEOUT(run->CloseButton()->isEnabled(), 30000);
    // The row summary, then for a folder the summary of its files.
    const QString output = Find<QPlainTextEdit>(run, "memOutput")->toPlainText();
    QVERIFY2(output.contains("\nEnd Convert") && !output.contains("Failed (partly) 1"), qPrintable(output));
  }

  int Count(const std::string& sql) const { return example->Count(sql); }

  // The saved session run as the README's step 6 says, with no database on the command line
  // (the session names it): the same rows as the wizard's, which are kept aside first (the
  // example's table has a primary key).
  void RunOnTheCommandLineAsTheWizardDid(const QString& saved, const std::string& table = "orders") {
    testing::RunSql(example->databaseFile, "create table wizard_rows as select * from " + table + "; delete from " + table);
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", QString::fromStdString(example->dir.Path("home")));
    cli.setProcessEnvironment(environment);
    const QString log = QString::fromStdString(example->dir.Path("cli.log"));
    cli.start(PENTRA_CLI, {"session=" + saved, "logfile=" + log});
    QVERIFY(cli.waitForFinished(60000));
    QFile logFile(log);
    logFile.open(QIODevice::ReadOnly);
    QVERIFY2(cli.exitCode() == 0, logFile.readAll().constData());
    QCOMPARE(Count("select count(*) from " + table), 36);
    QCOMPARE(Count("select count(*) from (select * from " + table + " except select * from wizard_rows)"), 0);
    QCOMPARE(Count("select count(*) from (select * from wizard_rows except select * from " + table + ")"), 0);
  }
  // Alt + the letter, on the window once it is active.
  static void PressAlt(QWidget* window, Qt::Key letter) {
    QTRY_COMPARE(QApplication::activeWindow(), window);
    QTest::keyClick(window, letter, Qt::AltModifier);
  }

private slots:
  void initTestCase() { RegisterWizardClasses(); }
  void init() { example = std::make_unique<test::TExampleSession>(); }
  void cleanup() { example.reset(); }

  void oneFileIntoTheExampleTableAndTheSavedSessionOnTheCommandLine() {
    auto wizard = NewWizard("XmlToTable", "File");
    QWidget* source = wizard->Page(0);
    auto* file = Find<TFileEdit>(source, "edtDataFile");
    file->Edit()->setText(QString::fromStdString(example->dir.Path("orders.xml")));
    emit file->Edit()->editingFinished();
    WaitRead(*wizard);
    QCOMPARE(Find<QTreeWidget>(source, "tvNodes")->currentItem()->text(0), QString("<order>"));
    Next(source);
    QWidget* setTable = wizard->Page(1);
    QTRY_VERIFY(setTable->isVisible());
    // The table named like the element that holds the orders is chosen, and the map matched.
    QCOMPARE(Find<QComboBox>(setTable, "cbbDestTable")->currentText(), QString("orders"));
    QAbstractItemModel* map = Find<QTableView>(setTable, "grdFields")->model();
    QCOMPARE(map->index(3, TFieldMapModel::colTableField).data().toString(), QString("date"));
    QCOMPARE(map->index(3, TFieldMapModel::colFormat).data().toString(), QString("yyyy-mm-dd hh24:mi:ss"));
    RunFromSetTable(*wizard, setTable);
    QCOMPARE(Count("select count(*) from orders"), 36);
    QCOMPARE(Count("select count(*) from orders where id = 1001 and customer = 'Birch Trading' and "
                   "date = '2024-02-04 09:07:00' and amount = 853.9"),
             1);

    const QString saved = QString::fromStdString(example->dir.Path("mine.xif"));
    test::OnModal<TSaveSessionDlg>([saved](TSaveSessionDlg* dialog) {
      Find<QLineEdit>(dialog, "edtSessionFile")->setText(saved);
      Find<QPushButton>(dialog, "btnOK")->click();
    });
    wizard->RunPage()->SaveSessionButton()->click();
    QVERIFY(QFile::exists(saved));
    wizard->RunPage()->close();

    RunOnTheCommandLineAsTheWizardDid(saved);
  }

  // A user with the keyboard alone: the path typed where the keyboard starts, the record
  // element taken as the page offers it, Alt+C for a new table (its name typed, Enter to
  // create it, Enter to close the message), Alt+N through the pages, Alt+O to save the
  // session (the path typed, Enter), then the saved session on the command line.
  void theKeyboardAloneThroughTheWizardThenTheSavedSessionOnTheCommandLine() {
    testing::RunSql(example->databaseFile, "drop table orders");
    auto wizard = NewWizard("XmlToTable", "File");
    QWidget* source = wizard->Page(0);
    QVERIFY(QTest::qWaitForWindowActive(source));
    QWidget* box = source->focusWidget();
    QCOMPARE(box, Find<TFileEdit>(source, "edtDataFile")->Edit());
    QTest::keyClicks(box, QString::fromStdString(example->dir.Path("orders.xml")));
    QTest::keyClick(box, Qt::Key_Tab);  // leaving the box reads the file
    WaitRead(*wizard);
    QCOMPARE(Find<QTreeWidget>(source, "tvNodes")->currentItem()->text(0), QString("<order>"));
    PressAlt(source, Qt::Key_N);
    QWidget* setTable = wizard->Page(1);
    QTRY_VERIFY(setTable->isVisible());
    test::OnModal<TCreateTableDlg>([](TCreateTableDlg* dialog) {
      QWidget* name = dialog->focusWidget();
      QCOMPARE(name, Find<QLineEdit>(dialog, "edtTableName"));
      QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(name, "keyed_orders");
      test::OnModal<TSqlMessageForm>([](TSqlMessageForm* message) {
        // Enter where the keyboard starts, in the read-only SQL.
        QTest::keyClick(Find<TSqlTextView>(message, "edtSql"), Qt::Key_Return);
      });
      QTest::keyClick(name, Qt::Key_Return);
    });
    const test::TModalGuard guard(20000);
    PressAlt(setTable, Qt::Key_C);
    QTRY_COMPARE_WITH_TIMEOUT(Find<QComboBox>(setTable, "cbbDestTable")->currentText(), QString("keyed_orders"), 30000);
    PressAlt(setTable, Qt::Key_N);
    QWidget* summary = wizard->Page(2);
    QTRY_VERIFY(summary->isVisible());
    PressAlt(summary, Qt::Key_N);
    TConvertDlg* run = wizard->RunPage();
    QTRY_VERIFY(run->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(run->CloseButton()->isEnabled(), 30000);
    const QString output = Find<QPlainTextEdit>(run, "memOutput")->toPlainText();
    QVERIFY2(output.contains("\nEnd Convert"), qPrintable(output));
    QCOMPARE(Count("select count(*) from keyed_orders"), 36);

    const QString saved = QString::fromStdString(example->dir.Path("keys.xif"));
    test::OnModal<TSaveSessionDlg>([saved](TSaveSessionDlg* dialog) {
      QLineEdit* name = Find<QLineEdit>(dialog, "edtSessionFile");
      QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(name, saved);
      QTest::keyClick(name, Qt::Key_Return);
    });
    PressAlt(run, Qt::Key_O);
    QTRY_VERIFY(QFile::exists(saved));
    wizard->RunPage()->close();
    RunOnTheCommandLineAsTheWizardDid(saved, "keyed_orders");
  }

  void aFolderOfThreeFilesWithTheFileNameAsAColumnAndTheFilesMoved() {
    testing::RunSql(example->databaseFile, "drop table orders; create table orders (id INTEGER, customer TEXT, FileName TEXT)");
    for (int file = 1; file <= 3; ++file) {
      std::string xml = "<orders>";
      for (int order = 1; order <= 3; ++order)
        xml += "<order id=\"" + std::to_string(file * 10 + order) + "\"><customer>C" + std::to_string(order) + "</customer></order>";
      example->dir.Write("in/part" + std::to_string(file) + ".xml", xml + "</orders>");
    }
    std::filesystem::create_directories(example->dir.Path("done"));
    auto wizard = NewWizard("XmlSetToTable", "");
    QWidget* folder = wizard->Page(0);
    Find<TFolderEdit>(folder, "edtDataFolder")->Edit()->setText(QString::fromStdString(example->dir.Path("in")));
    Find<QCheckBox>(folder, "chkFileNameAsColumn")->setChecked(true);
    Find<QCheckBox>(folder, "chkMoveFiles")->setChecked(true);
    Find<TFolderEdit>(folder, "edtMoveToFolder")->Edit()->setText(QString::fromStdString(example->dir.Path("done")));
    Find<QPushButton>(folder, "btnPreview")->click();
    QTRY_COMPARE(Find<QLabel>(folder, "lblFileCount")->text(), QString("Files : 3"));
    Next(folder);
    QWidget* first = wizard->Page(1);
    QTRY_VERIFY(first->isVisible());
    WaitRead(*wizard);
    Next(first);
    QWidget* setTable = wizard->Page(2);
    QTRY_VERIFY(setTable->isVisible());
    QCOMPARE(Find<QComboBox>(setTable, "cbbDestTable")->currentText(), QString("orders"));
    RunFromSetTable(*wizard, setTable);
    QCOMPARE(Count("select count(*) from orders"), 9);
    QCOMPARE(Count("select count(distinct FileName) from orders"), 3);
    QCOMPARE(Count("select count(*) from orders where id = 23 and customer = 'C3' and FileName like '%part2.xml'"), 1);
    for (int file = 1; file <= 3; ++file) {
      const std::string name = "part" + std::to_string(file) + ".xml";
      QVERIFY(!std::filesystem::exists(example->dir.Path("in/" + name)));
      QVERIFY(std::filesystem::exists(example->dir.Path("done/" + name)));
    }
  }

  void oneFileFromAUrlOnThisMachine() {
    test::LocalHttpServer server;
    const std::string body = test::ExampleText("orders.xml");
    server.Route("/orders.xml", [body](int s) { test::LocalHttpServer::Reply(s, "200 OK", body); });
    auto wizard = NewWizard("XmlToTable", "Url");
    QWidget* url = wizard->Page(0);
    Find<QLineEdit>(url, "edtUrl")->setText(QString::fromStdString(server.Url("/orders.xml")));
    Find<QPushButton>(url, "btnSaveFile")->click();
    QTRY_COMPARE_WITH_TIMEOUT(Find<QLabel>(url, "lblMessage")->text(), QString("Download Complete."), 20000);
    QTRY_VERIFY(Find<QPushButton>(url, "btnSaveFile")->isEnabled());
    Next(url);
    QWidget* source = wizard->Page(1);
    QTRY_VERIFY(source->isVisible());
    WaitRead(*wizard);
    Next(source);
    QWidget* setTable = wizard->Page(2);
    QTRY_VERIFY(setTable->isVisible());
    QCOMPARE(Find<QComboBox>(setTable, "cbbDestTable")->currentText(), QString("orders"));
    RunFromSetTable(*wizard, setTable);
    QCOMPARE(Count("select count(*) from orders"), 36);
  }
};

QTEST_MAIN(WizardEndToEndTest)
#include "test_wizard_end_to_end.moc"
