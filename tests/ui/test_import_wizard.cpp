// The import wizard as a user meets it: a saved session opened at its summary page, the
// rows selection and log file, the preview, the run on its page (stopped from there while
// 300,000 rows go in), the save dialog and the start dialog. The source and destination
// pages join by registration; here small pages stand in for them where a test walks there.
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <fstream>

#include "SessionFixture.h"
#include "UiTestSupport.h"
#include "wizard/SessionRunner.h"
#include "app/RttiUtil.h"
#include "session/ConvertMiscOptions.h"
#include "session/ConvertRowsSelectOptions.h"
#include "settings/MruList.h"
#include "settings/SettingsApp.h"
#include "ui/dialogs/SaveSessionDlg.h"
#include "ui/dialogs/StartTaskDlg.h"
#include "ui/wizard/ConvertDlg.h"
#include "ui/wizard/ConvertWizard.h"
#include "ui/wizard/SummaryDlg.h"
#include "ui/wizard/WizardPages.h"
#include "wizard/ViewConfiguration.h"

using namespace pentra;

namespace {

using test::Find;

// The set-table page's controller in these tests: its check fails while destValid is off.
bool destValid = true;
// Drives TConvertWizard on saved sessions that move generated book XML into an SQLite table,
// through its summary page, run page, save dialog and start dialog. init gives each test a fresh
// SessionFixture and sets destValid back to true; WriteSession writes a session and an XML file of
// the requested rows, OpenWizard opens it at the summary, which is Page(2), and Rows counts what
// reached the table. initTestCase registers the wizard classes and makes the set-table controller
// a TCheckedDestController, whose Validate shows a warning and fails while destValid is false.
// Tests that run a conversion click Next on the summary and then wait on the run page's buttons.
class TCheckedDestController : public TDestController {
public:
  bool Validate() override {
    if (!destValid) QMessageBox::warning(nullptr, QStringLiteral("Target"), QStringLiteral("Please select a table."));
    return destValid;
  }
};

// Returns the last non-empty line of the memo, or an empty string for an empty memo; the run
// output ends with its end or stop line.
QString LastLine(QPlainTextEdit* memo) {
  const QStringList lines = memo->toPlainText().split('\n', Qt::SkipEmptyParts);
  return lines.isEmpty() ? QString() : lines.last();
}

}  // namespace

class WizardTest : public QObject {
  Q_OBJECT

  test::TUserFolders folders;
  // Rebuilt by init and reset by cleanup, so each test has its own folder, factory and database.
  std::unique_ptr<testing::SessionFixture> fixture;

  // A saved 1 To 1 session of `rows` books into the table books.
  QString WriteSession(int rows, const std::string& logFile = "") {
    // The log file defaults to books.log in the fixture folder; a caller may pass a path whose
    // folder does not exist, since showing a loaded session does not create it.
    auto session = fixture->NewBooksSession();
    session->MiscOptions().LogFile = logFile.empty() ? fixture->dir.Path("books.log") : logFile;
    const std::string file = fixture->dir.Path("books.xif");
    session->SaveToFile(file);
    // The summary reports this books.xml as the source; each book has an id, the title "Title i"
    // and an author name, with ids counting from 1 to rows.
    std::ofstream xml(fixture->dir.Path("books.xml"), std::ios::binary);
    xml << "<catalog>";
    for (int i = 1; i <= rows; ++i) xml << "<book id=\"" << i << "\"><title>Title " << i << "</title><author><name>N</name></author></book>";
    xml << "</catalog>";
    return QString::fromStdString(file);
  }

  // Reads the source store type from the session file before building the wizard; returns null
  // when the session fails to open, which callers check with QVERIFY.
  std::unique_ptr<TConvertWizard> OpenWizard(const QString& file) {
    TConvertTypeOptions type = TConvertTypeOptions::CreateFromTypeKey("XmlToTable");
    type.LoadSourceStoreType(file.toStdString());
    auto wizard = NewConvertWizard(*fixture->factory, type, {}, nullptr);
    if (!wizard->OpenSession(file)) return nullptr;
    return wizard;
  }

  // Opens a new connection to books.db and counts the rows in books, so it sees what the run
  // wrote.
  int Rows() {
    TSqliteConnection connection;
    connection.SetDatabase(fixture->dir.Path("books.db"));
    connection.Open();
    TSqliteStatement count = connection.Prepare("select count(*) from books");
    count.Step();
    return static_cast<int>(count.ColumnInt64(0));
  }

private slots:
  // Registering a creator under this name makes every wizard built later use
  // TCheckedDestController as its set-table controller.
  void initTestCase() {
    RegisterWizardClasses();
    TRttiUtil::RegisterCreator("UTableDestController.TTableDestController",
                               [](TObject*) -> std::unique_ptr<TObject> { return std::make_unique<TCheckedDestController>(); });
  }
  void init() {
    destValid = true;
    fixture = std::make_unique<testing::SessionFixture>();
  }
  void cleanup() { fixture.reset(); }

  // The page count depends on the kind and its source store: XmlToTable from a file has 4 pages,
  // from a URL 5, and XmlSetToTable 5. For four pages Page(pages - 2) is Page(2), the summary the
  // other tests use. Closing the first page ends the wizard.
  void eachKindHasItsPagesAndOpensAtTheFirst() {
    struct Case {
      const char* key;
      const char* store;
      int pages;
    };
    for (const Case& c : {Case{"XmlToTable", "File", 4}, Case{"XmlToTable", "Url", 5}, Case{"XmlSetToTable", "", 5}}) {
      TConvertTypeOptions type = TConvertTypeOptions::CreateFromTypeKey(c.key);
      // An empty store keeps the store type the type key gives.
      if (*c.store) type.SourceStoreType = c.store;
      auto wizard = NewConvertWizard(*fixture->factory, type, {}, nullptr);
      QCOMPARE(wizard->PageCount(), c.pages);
      // The source, set-table, summary and run pages exist; the first page opens the wizard.
      QVERIFY(wizard->Page(0));
      QVERIFY(wizard->Page(c.pages - 2));
      QVERIFY(wizard->RunPage());
      QVERIFY(wizard->StartNew());
      QVERIFY(wizard->Page(0)->isVisible());
      wizard->Page(0)->close();
      QVERIFY(wizard->Ended());
    }
  }

  // Opening a saved session shows its summary with Back visible, the source and target in the
  // memo, and the log path shown read-only.
  void aSavedSessionOpensAtItsSummaryWithThePreview() {
    const QString file = WriteSession(12, fixture->dir.Path("never/written.log"));
    auto wizard = OpenWizard(file);
    QVERIFY(wizard);
    auto* summary = qobject_cast<TSummaryDlg*>(wizard->Page(2));
    QVERIFY(summary && summary->isVisible());
    QCOMPARE(summary->windowTitle(), QString("Summary"));
    QVERIFY(!summary->BackButton()->isHidden());
    const QString memo = Find<QPlainTextEdit>(summary, "memSummary")->toPlainText();
    QCOMPARE(memo, QString::fromStdString("From : " + fixture->dir.Path("books.xml") + "\nTo : DB: " +
                                          fixture->dir.Path("books.db") + ", Table: books"));
    // Showing the session reported no change: the log file was shown, not checked (created).
    QCOMPARE(Find<QLineEdit>(summary, "edtLogFile")->text(), QString::fromStdString(fixture->dir.Path("never/written.log")));
    QVERIFY(Find<QLineEdit>(summary, "edtLogFile")->isReadOnly());

    auto* grid = Find<QTableWidget>(summary, "grdPreview");
    // Twelve rows were written but the grid holds ten, so the preview stops at ten rows; row
    // headers count from 1, so the tenth reads "10", and the second of the three columns is TITLE.
    QCOMPARE(grid->rowCount(), 10);
    QCOMPARE(grid->columnCount(), 3);
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), QString("TITLE"));
    QCOMPARE(grid->verticalHeaderItem(9)->text(), QString("10"));
    QCOMPARE(grid->item(0, 1)->text(), QString("Title 1"));
    // Closing the summary page ends the wizard as closing the first page does.
    wizard->Page(2)->close();
    QVERIFY(wizard->Ended());
  }

  // "Part" at index 1 shows the count and skip boxes, hidden under "All"; the count box allows 0.
  void rowsSelectionShowsItsFieldsForPartAndSavesTheirValues() {
    auto wizard = OpenWizard(WriteSession(3));
    QWidget* summary = wizard->Page(2);
    auto* choice = Find<QComboBox>(summary, "cbbConvertRows");
    auto* count = Find<QSpinBox>(summary, "edtConvertRows");
    auto* skip = Find<QSpinBox>(summary, "edtSkipRows");
    QCOMPARE(choice->currentText(), QString("All"));
    QVERIFY(count->isHidden() && skip->isHidden() && Find<QLabel>(summary, "lblSkipRows")->isHidden());
    QCOMPARE(count->minimum(), 0);
    choice->setCurrentIndex(1);
    QVERIFY(!count->isHidden() && !skip->isHidden());
    count->setValue(100);
    skip->setValue(10);
    // The values reach the session only when the form mapper saves, not when the spin boxes
    // change.
    wizard->Configuration().FormMapper().SaveAll();
    const TConvertRowsSelectOptions& options = wizard->Session().RowsSelectOptions();
    QCOMPARE(QString::fromStdString(options.LoadRowsType), QString("Part"));
    QCOMPARE(options.LoadRows, 100);
    QCOMPARE(options.SkipRows, 10);
    choice->setCurrentIndex(0);
    QVERIFY(count->isHidden());
    wizard->Configuration().FormMapper().SaveAll();
    // Back on "All" the count is saved as 0 while the skip value stays at 10.
    QCOMPARE(options.LoadRows, 0);
    QCOMPARE(options.SkipRows, 10);
  }

  // Keeping values the columns cannot hold starts off and reaches MiscOptions once the mapper
  // saves.
  void keepingValuesTheColumnsCannotHoldIsOffUntilTickedAndSavedWithTheSession() {
    auto wizard = OpenWizard(WriteSession(3));
    auto* keep = Find<QCheckBox>(wizard->Page(2), "chkKeepUnconvertible");
    QVERIFY(!keep->isChecked());
    keep->setChecked(true);
    wizard->Configuration().FormMapper().SaveAll();
    QVERIFY(wizard->Session().MiscOptions().KeepUnconvertibleValues);
  }

  // Setting the text is enough to check the log file: the page tries to create it, and when that
  // fails shows the system error in a message and clears the box.
  void aLogFileThatCannotBeWrittenIsRefusedAndCleared() {
    auto wizard = OpenWizard(WriteSession(3));
    auto* edit = Find<QLineEdit>(wizard->Page(2), "edtLogFile");
    QString message;
    test::AnswerMessage(&message);
    const std::string blocked = fixture->dir.Path("missing/folder/run.log");
    edit->setText(QString::fromStdString(blocked));
    QTRY_VERIFY(!message.isEmpty());
    QCOMPARE(message, QString::fromStdString("Can not create log file \"" + blocked +
                                             "\": No such file or directory, please select another file."));
    QCOMPARE(edit->text(), QString());
  }

  // Next hides the summary and shows the run page; a 50-row run ends with Close enabled, output
  // from "Converting..." to "End Convert", the bar at 50 of 50 and "100 %", Stop disabled, Back
  // and Save Session enabled, and 50 rows in the table.
  void aRunShowsItsOutputAndProgressOnThePage() {
    auto wizard = OpenWizard(WriteSession(50));
    wizard->Page(2)->findChild<QPushButton*>("btnNext")->click();
    TConvertDlg* run = wizard->RunPage();
    QVERIFY(run->isVisible());
    QVERIFY(!wizard->Page(2)->isVisible());
    QCOMPARE(run->windowTitle(), QString("Convert"));
    auto* memo = Find<QPlainTextEdit>(run, "memOutput");
    QTRY_VERIFY_WITH_TIMEOUT(run->CloseButton()->isEnabled(), 30000);
    QCOMPARE(memo->toPlainText().split('\n').first(), QString("Converting..."));
    QCOMPARE(LastLine(memo), QString("End Convert"));
    auto* bar = Find<QProgressBar>(run, "pbConvert");
    QCOMPARE(bar->value(), 50);
    QCOMPARE(bar->maximum(), 50);
    QCOMPARE(Find<QLabel>(run, "lblPercent")->text(), QString("100 %"));
    QVERIFY(Find<QLabel>(run, "lblMessage")->text().startsWith("50 records,    Elapsed: "));
    QVERIFY(!run->StopButton()->isEnabled());
    QVERIFY(run->BackButton()->isEnabled() && run->SaveSessionButton()->isEnabled());
    QVERIFY(!run->ViewButton()->isEnabled());  // no destination page can show the table yet
    QCOMPARE(Rows(), 50);
  }

  // 300,000 rows keep the run going long enough to stop it part way; while it runs, Stop is
  // enabled and Close and Back are not.
  void stoppingALargeRunFromItsPageLandsWithinASecondAndKeepsTheRows() {
    auto wizard = OpenWizard(WriteSession(300000));
    QVERIFY(wizard);
    wizard->Page(2)->findChild<QPushButton*>("btnNext")->click();
    TConvertDlg* run = wizard->RunPage();
    auto* bar = Find<QProgressBar>(run, "pbConvert");
    auto* memo = Find<QPlainTextEdit>(run, "memOutput");
    QVERIFY(run->StopButton()->isEnabled());
    QVERIFY(!run->CloseButton()->isEnabled() && !run->BackButton()->isEnabled());
    // The window goes on handling events while rows go in.
    int ticks = 0;
    // A 10 ms timer counts ticks, so ticks above zero once progress shows prove events were
    // handled while rows went in.
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(10);
    // Up to two minutes for the first progress on the bar.
    QTRY_VERIFY_WITH_TIMEOUT(bar->value() > 0, 120000);
    QVERIFY(ticks > 0);
    QVERIFY(wizard->Flow().Running());
    QElapsedTimer stop;
    stop.start();
    // The timer starts before the queued click, so the elapsed time, under one second, covers the
    // wait in the queue and the stop.
    QMetaObject::invokeMethod(run->StopButton(), "click", Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(!wizard->Flow().Running(), 5000);
    QVERIFY2(stop.elapsed() < 1000, qPrintable(QString::number(stop.elapsed())));
    // A stopped run ends with the runner's stop line and sets the application display name, which
    // stays until the wizard is destroyed.
    QCOMPARE(LastLine(memo), QString(TSessionRunner::kStoppedEnd));
    QVERIFY(run->CloseButton()->isEnabled());
    QCOMPARE(qApp->applicationDisplayName(), QString("PentravisorConvert Stop"));
    const int rows = Rows();
    // Rows written before the stop stay: more than none, fewer than all.
    QVERIFY2(rows > 0 && rows < 300000, qPrintable(QString::number(rows)));
    wizard.reset();
    QVERIFY(qApp->applicationDisplayName() != QString("PentravisorConvert Stop"));
  }

  // After a finished run, Save Session with a failing set-table check shows the check's warning
  // and never opens the save dialog; the short wait gives a late dialog time to appear.
  void saveSessionWithAFailingPageCheckOpensNoSaveDialog() {
    auto wizard = OpenWizard(WriteSession(3));
    wizard->Page(2)->findChild<QPushButton*>("btnNext")->click();
    TConvertDlg* run = wizard->RunPage();
    QTRY_VERIFY_WITH_TIMEOUT(run->SaveSessionButton()->isEnabled(), 30000);
    // From here the controller's Validate warns "Please select a table." and returns false.
    destValid = false;
    QString message;
    test::AnswerMessage(&message);
    bool dialog = false;
    test::OnModal<TSaveSessionDlg>([&dialog](TSaveSessionDlg* save) {
      dialog = true;
      save->reject();
    });
    run->SaveSessionButton()->click();
    QCOMPARE(message, QString("Please select a table."));
    QTest::qWait(100);
    QVERIFY(!dialog);
  }

  // Closing the finished run of an unchanged loaded session ends the wizard at once and hides both
  // the run page and the summary.
  void closeOfAnUnchangedLoadedSessionAsksNothingAndEndsTheWizard() {
    auto wizard = OpenWizard(WriteSession(3));
    wizard->Page(2)->findChild<QPushButton*>("btnNext")->click();
    TConvertDlg* run = wizard->RunPage();
    QTRY_VERIFY_WITH_TIMEOUT(run->CloseButton()->isEnabled(), 30000);
    run->CloseButton()->click();
    QVERIFY(wizard->Ended());
    QVERIFY(!run->isVisible());
    QVERIFY(!wizard->Page(2)->isVisible());
  }

  // A bare name is saved under the documents folder, in the application's folder, with spaces
  // turned into underscores and the .xif extension, and goes to the front of the session MRU list.
  void theSaveDialogPutsABareNameIntoTheDocumentsFolder() {
    auto wizard = OpenWizard(WriteSession(3));
    TSaveSessionDlg dialog(wizard->Session(), nullptr, false);
    // A loaded session is named by its file.
    QCOMPARE(Find<QLabel>(&dialog, "lblDescription")->text(),
             QString::fromStdString("Save Session (" + fixture->dir.Path("books.xif") + ")"));
    QCOMPARE(dialog.FileName(), QString::fromStdString(fixture->dir.Path("books.xif")));
    QVERIFY(!Find<QPushButton>(&dialog, "btnSaveAndMakeBatchFile")->isEnabled());
    Find<QLineEdit>(&dialog, "edtSessionFile")->setText("my job");
    Find<QPushButton>(&dialog, "btnOK")->click();
    const QString saved = QString::fromStdString(folders.Path("documents") + "/Pentravisor/my_job.xif");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.FileName(), saved);
    QVERIFY(QFile::exists(saved));
    QCOMPARE(QString::fromStdString(TMruList(fixture->factory->RegistryStore(), "SessionList").Items().front()), saved);

    // A name of spaces only is refused with a message and the dialog is not accepted.
    TSaveSessionDlg empty(wizard->Session(), nullptr, false);
    Find<QLineEdit>(&empty, "edtSessionFile")->setText("  ");
    QString message;
    test::AnswerMessage(&message);
    Find<QPushButton>(&empty, "btnOK")->click();
    QCOMPARE(message, QString("Please choose or enter the session file."));
    QVERIFY(empty.result() != QDialog::Accepted);
  }

  // One recent 1 To 1 session enables that recent button and leaves the N To 1 one disabled;
  // choosing its menu entry accepts the dialog with Open1To1Session and the file.
  void theStartDialogOffersTheTasksAndRemembersItsCheckBox() {
    TRegistryStore& store = fixture->factory->RegistryStore();
    TMruList(store, "SessionList").Add("/jobs/books.xif");
    TStartTaskDlg start(store);
    QCOMPARE(start.windowTitle(), QString("Start a task - Pentravisor"));
    QCOMPARE(Find<QPushButton>(&start, "lnkWizardNTo1")->text(), QString("Wizard - N Files To 1 Table "));
    QVERIFY(Find<QToolButton>(&start, "btnRecent1To1")->isEnabled());
    QVERIFY(!Find<QToolButton>(&start, "btnRecentNTo1")->isEnabled());
    Find<QCheckBox>(&start, "chkNotShow")->setChecked(true);
    // The setting is read from the store straight after the tick with no OK, so the box saves when
    // it changes.
    QVERIFY(TAppSettings(store).NotShowLaunch());
    QMenu* recent = Find<QToolButton>(&start, "btnRecent1To1")->menu();
    QCOMPARE(recent->actions().size(), 1);
    recent->actions().first()->trigger();
    QCOMPARE(start.result(), int(QDialog::Accepted));
    QVERIFY(start.Choice() == TStartTaskDlg::TChoice::Open1To1Session);
    QCOMPARE(start.SessionFile(), QString("/jobs/books.xif"));
  }
};

QTEST_MAIN(WizardTest)
#include "test_import_wizard.moc"
