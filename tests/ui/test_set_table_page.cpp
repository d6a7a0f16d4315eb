// The set-table page as a user meets it, on the bundled example's saved session: the
// controls and their lists, the update key that follows the load type, the checks that
// keep the page, "Create New Table", "Refresh Tables", the table named like the source, the
// field map grid with its ambiguous-date warning, and "View" after a run.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "ExampleSession.h"
#include "UiTestSupport.h"
#include "db/DBDictionary.h"
#include "session/ConvertSession.h"
#include "session/DestSetOptions.h"
#include "session/SourceSetOptions.h"
#include "session/TableDestOptions.h"
#include "session/XmlSourceOptions.h"
#include "values/DateFormatTable.h"
#include "db/SqliteConnection.h"
#include "db/SqliteStatement.h"
#include "ui/destination/FieldMapModel.h"
#include "ui/dialogs/SaveSessionDlg.h"
#include "ui/destination/SetTableDlg.h"
#include "ui/dialogs/CreateTableDlg.h"
#include "ui/dialogs/SqlMessageForm.h"
#include "ui/widgets/FileEdit.h"
#include "ui/widgets/SqlTextView.h"
#include "ui/wizard/ConvertDlg.h"
#include "ui/wizard/ConvertWizard.h"
#include "ui/wizard/WizardPages.h"
#include "wizard/ResultViewer.h"
#include "wizard/ViewConfiguration.h"

using namespace pentra;

namespace {

// Records what "View" asked to show.
class TRecordingViewer : public TResultViewer {
public:
  // Only records the statement; nothing is shown.
  void ShowQuery(const std::string& sql) override { queries << QString::fromStdString(sql); }
  void ShowFile(const std::string& fileName) override { files << QString::fromStdString(fileName); }
  QStringList queries;
  QStringList files;
};

using test::Find;
using test::Items;

// Reads one cell as a string in the given role. It defaults to the displayed text, and tooltips
// and other roles can be passed in.
QString Cell(QTableView* grid, int row, int column, int role = Qt::DisplayRole) {
  return grid->model()->index(row, column).data(role).toString();
}

}  // namespace

// Every test starts from a fresh copy of the bundled example session. The wizard is brought to the
// set-table page by Back from the summary page, which is how a reopened session reaches it.
class SetTablePageTest : public QObject {
  Q_OBJECT

  test::TUserFolders folders;
  // Recreated before each test, so the tables and files a test adds (archive, imported, a
  // rewritten orders.xml) never reach the next test.
  std::unique_ptr<test::TExampleSession> example;
  // Shared by all tests; the tests that use it clear its lists before they end.
  TRecordingViewer viewer;

  // The example session opened at its summary page, then Back to the set-table page.
  std::unique_ptr<TConvertWizard> OpenAtSetTable(TResultViewer* resultViewer = nullptr) {
    // The type is loaded with the session file's source store type before the wizard is built from
    // it.
    TConvertTypeOptions type = TConvertTypeOptions::CreateFromTypeKey("XmlToTable");
    type.LoadSourceStoreType(example->sessionFile);
    TWizardSeams seams;
    // Left null when no viewer is given; the last test shows that View then stays disabled after a
    // run.
    seams.resultViewer = resultViewer;
    auto wizard = NewConvertWizard(*example->factory, type, seams, nullptr);
    // A saved session opens at the summary page, Page(2), and Back from there shows the set-table
    // page. qFatal stops the whole run, since no test can work without this page.
    if (!wizard->OpenSession(QString::fromStdString(example->sessionFile))) qFatal("the example session does not open");
    wizard->Page(2)->BackButton()->click();
    if (!Page(*wizard)->isVisible()) qFatal("Back does not show the set-table page");
    return wizard;
  }
  // Page 1 is the set-table page and Page 2 the summary.
  static QWidget* Page(TConvertWizard& wizard) { return wizard.Page(1); }

  // Next on the set-table page, answering the message it may show.
  static QString NextMessage(TConvertWizard& wizard) {
    QString message;
    // The message handler is set before the click, so it is ready for a box that Next shows during
    // the click.
    test::AnswerMessage(&message);
    Page(wizard)->findChild<QPushButton*>("btnNext")->click();
    QTest::qWait(50);
    return message;
  }

  static TTableDestOptions& Dest(TConvertWizard& wizard) {
    // The reference dynamic_cast throws std::bad_cast if the session's destination is not a table.
    return dynamic_cast<TTableDestOptions&>(wizard.Session().DestSet().DestOptions());
  }

private slots:
  // Registered once for the whole run, before any wizard is built.
  void initTestCase() { RegisterWizardClasses(); }
  void init() { example = std::make_unique<test::TExampleSession>(); }
  void cleanup() { example.reset(); }

  void theLoadedExampleShowsItsTableAndItsMap() {
    auto wizard = OpenAtSetTable();
    QWidget* page = Page(*wizard);
    QVERIFY(qobject_cast<TSetTableDlg*>(page));
    QCOMPARE(page->windowTitle(), QString("Target"));
    // SQLite has no schemas.
    QVERIFY(Find<QComboBox>(page, "cbbDestSchema")->isHidden());
    QVERIFY(Find<QLabel>(page, "lblDestSchema")->isHidden());
    auto* table = Find<QComboBox>(page, "cbbDestTable");
    // The example database holds one table, and the list of tables is fixed: choices come only
    // from this list.
    QCOMPARE(Items(table), QStringList{"orders"});
    QCOMPARE(table->currentText(), QString("orders"));
    QVERIFY(!table->isEditable());
    QCOMPARE(Find<QToolButton>(page, "btnNewTable")->toolTip(), QString("Create New Table (Alt+C)"));
    QCOMPARE(Find<QToolButton>(page, "btnRefreshTables")->toolTip(), QString("Refresh Tables"));
    auto* loadType = Find<QComboBox>(page, "cbbLoadType");
    QCOMPARE(Items(loadType), (QStringList{"Append", "Replace", "Update", "Upsert"}));
    // The example saves Replace, which needs no update key, so the key controls start hidden.
    QCOMPARE(loadType->currentText(), QString("Replace"));
    QVERIFY(Find<QComboBox>(page, "cbbUpdateKey")->isHidden());
    QVERIFY(Find<QLabel>(page, "lblUpdateKey")->isHidden());
    QCOMPARE(Find<QCheckBox>(page, "chkSaveToSql")->text(), QString("Save To S&QL File"));
    QVERIFY(!Find<QCheckBox>(page, "chkSaveToSql")->isChecked());
    // The SQL file and encoding controls stay disabled until Save To SQL File is checked, as the
    // check test shows.
    QVERIFY(!Find<TFileEdit>(page, "edtSqlFile")->isEnabled());
    auto* encoding = Find<QComboBox>(page, "cbbEncoding");
    QCOMPARE(Items(encoding), (QStringList{"ANSI", "UTF-8", "UTF-8 + BOM", "Unicode"}));
    QCOMPARE(encoding->currentText(), QString("ANSI"));
    QVERIFY(!encoding->isEnabled());

    auto* grid = Find<QTableView>(page, "grdFields");
    QStringList titles;
    for (int c = 0; c < grid->model()->columnCount(); ++c) titles << grid->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles, (QStringList{"Include", "File Column", "Table Field", "Date/Number Format", "NULLIF"}));
    QVERIFY(!grid->isColumnHidden(TFieldMapModel::colFormat));
    // The first six rows are the example's file columns. Each is matched to the field of the same
    // name and included.
    QVERIFY(grid->model()->rowCount() >= 6);
    const QStringList columns{"id", "status", "customer", "date", "amount", "note"};
    for (int row = 0; row < 6; ++row) {
      QCOMPARE(Cell(grid, row, TFieldMapModel::colFileColumn), columns[row]);
      QCOMPARE(Cell(grid, row, TFieldMapModel::colTableField), columns[row]);
      QCOMPARE(grid->model()->index(row, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    }
    // Row 3 is the date column with the session's saved format. An empty tooltip means no
    // ambiguity note.
    QCOMPARE(Cell(grid, 3, TFieldMapModel::colFormat), QString("yyyy-mm-dd hh24:mi:ss"));
    QCOMPARE(Cell(grid, 3, TFieldMapModel::colFormat, Qt::ToolTipRole), QString());
    // The format list: "Auto Detect", then the table's formats, after an empty entry.
    const QStringList formats = grid->model()->index(3, TFieldMapModel::colFormat).data(TFieldMapModel::kChoicesRole).toStringList();
    // The choices start with an empty entry and "Auto Detect", then every entry of the date format
    // table, so the list has two entries more than the table.
    QCOMPARE(formats.mid(0, 3), (QStringList{"", "Auto Detect", "dd/mon/yyyy:hh24:mi:ss TZR"}));
    QCOMPARE(formats.size(), qsizetype(DateFormatTable().size() + 2));
  }

  void upsertShowsTheUpdateKeyAndAppendHidesItWhileTheKeyStays() {
    auto wizard = OpenAtSetTable();
    QWidget* page = Page(*wizard);
    auto* loadType = Find<QComboBox>(page, "cbbLoadType");
    auto* key = Find<QComboBox>(page, "cbbUpdateKey");
    loadType->setCurrentText("Upsert");
    QVERIFY(!key->isHidden() && !Find<QLabel>(page, "lblUpdateKey")->isHidden());
    // The primary key first, then every field in table order.
    QCOMPARE(Items(key), (QStringList{"id", "status", "customer", "date", "amount", "note"}));
    // Editable, so a key can also be typed.
    QVERIFY(key->isEditable());
    key->setCurrentText("id");
    loadType->setCurrentText("Append");
    QVERIFY(key->isHidden());
    // SaveAll writes the controls into the session. The update key chosen for Upsert is kept even
    // though Append hides it.
    wizard->Configuration().FormMapper().SaveAll();
    QCOMPARE(QString::fromStdString(Dest(*wizard).TableOptions().LoadType), QString("Append"));
    QCOMPARE(QString::fromStdString(Dest(*wizard).TableOptions().UpdateKey), QString("id"));
  }

  void nextStopsAtTheFirstFailingCheckWithItsMessage() {
    auto wizard = OpenAtSetTable();
    QWidget* page = Page(*wizard);
    Find<QCheckBox>(page, "chkSaveToSql")->setChecked(true);
    QVERIFY(Find<TFileEdit>(page, "edtSqlFile")->isEnabled() && Find<QComboBox>(page, "cbbEncoding")->isEnabled());
    // The missing SQL file name is reported first; Next stays on this page and the summary is not
    // shown.
    QCOMPARE(NextMessage(*wizard), QString("enter SQL file name"));
    QVERIFY(page->isVisible() && !wizard->Page(2)->isVisible());

    Find<QComboBox>(page, "cbbLoadType")->setCurrentText("Update");
    // Update needs a key just as Upsert does, so this check comes next once its control is
    // visible.
    QCOMPARE(NextMessage(*wizard), QString("select update key"));
    Find<QComboBox>(page, "cbbUpdateKey")->setCurrentText("id");
    // With both fixed, the next Next reaches the field checks.
    Find<TFileEdit>(page, "edtSqlFile")->SetFileName(QString::fromStdString(example->dir.Path("out.sql")));

    Find<QPushButton>(page, "btnSelectNone")->click();
    // A map with no included field is refused.
    QCOMPARE(NextMessage(*wizard), QString("please select table fields."));
    Find<QPushButton>(page, "btnSelectAll")->click();
    auto* grid = Find<QTableView>(page, "grdFields");
    // Maps row 2 to id, which row 0 already uses. The message numbers rows from 1, so row 2 is
    // field #3 and row 0 is field #1.
    grid->model()->setData(grid->model()->index(2, TFieldMapModel::colTableField), "id");
    QCOMPARE(NextMessage(*wizard), QString("field #3 should not same as field #1 please change it."));
    // The row named in the message is selected for the user.
    QCOMPARE(grid->selectionModel()->selectedRows().first().row(), 2);

    // Index -1 clears the table choice, which is checked after the fields.
    Find<QComboBox>(page, "cbbDestTable")->setCurrentIndex(-1);
    QCOMPARE(NextMessage(*wizard), QString("select table name"));
    QVERIFY(page->isVisible());
  }

  void pickingAFieldDetectsItsFormatAndAmbiguousDatesAreMarked() {
    // A column of dates that read as day/month and as month/day.
    example->dir.Write("orders.xml",
                       "<orders><order id=\"1\"><date>03/04/2021</date></order>"
                       "<order id=\"2\"><date>05/06/2021</date></order></orders>");
    auto wizard = OpenAtSetTable();
    auto* grid = Find<QTableView>(Page(*wizard), "grdFields");
    int dateRow = -1;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
      if (Cell(grid, row, TFieldMapModel::colFileColumn) == "date") dateRow = row;
    QVERIFY(dateRow >= 0);
    QAbstractItemModel* model = grid->model();
    // Mapping the date column to note clears its format; mapping it back to date detects one from
    // the file's values.
    model->setData(model->index(dateRow, TFieldMapModel::colTableField), "note");
    QCOMPARE(Cell(grid, dateRow, TFieldMapModel::colFormat), QString());
    model->setData(model->index(dateRow, TFieldMapModel::colTableField), "date");
    // The ambiguous column gets mm/dd/yyyy, and the tooltip gives both readings of the first
    // value.
    QCOMPARE(Cell(grid, dateRow, TFieldMapModel::colFormat), QString("mm/dd/yyyy"));
    const QString note = Cell(grid, dateRow, TFieldMapModel::colFormat, Qt::ToolTipRole);
    QVERIFY2(note.contains("03/04/2021 reads as 2021-03-04 (mm/dd/yyyy) or 2021-04-03 (dd/mm/yyyy)"), qPrintable(note));
    // An icon and a background colour mark the ambiguous cell, in addition to the tooltip.
    QVERIFY(!model->index(dateRow, TFieldMapModel::colFormat).data(Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(model->index(dateRow, TFieldMapModel::colFormat).data(Qt::BackgroundRole).isValid());
  }

  void createNewTableSelectsTheNewTableAndMatchesTheGridAgain() {
    auto wizard = OpenAtSetTable();
    QWidget* page = Page(*wizard);
    QString proposed, message;
    // The handler records the name the dialog proposes, then replaces it and confirms.
    test::OnModal<TCreateTableDlg>([&proposed](TCreateTableDlg* dialog) {
      auto* name = Find<QLineEdit>(dialog, "edtTableName");
      proposed = name->text();  // named after the element that holds the records
      name->setText("orders_copy");
      Find<QPushButton>(dialog, "OKBtn")->click();
    });
    // The result of the create statement comes in this form, which is closed by rejecting it.
    test::OnModal<TSqlMessageForm>([&message](TSqlMessageForm* form) {
      message = form->Message()->text();
      form->reject();
    });
    Find<QToolButton>(page, "btnNewTable")->click();
    // The proposed name comes from the records' element in the example file.
    QCOMPARE(proposed, QString("orders"));
    QCOMPARE(message, QString("Table created."));
    auto* table = Find<QComboBox>(page, "cbbDestTable");
    QCOMPARE(table->currentText(), QString("orders_copy"));
    QCOMPARE(Items(table), (QStringList{"orders", "orders_copy"}));
    QCOMPARE(QString::fromStdString(Dest(*wizard).TableOptions().DestTable), QString("orders_copy"));
    auto* grid = Find<QTableView>(page, "grdFields");
    // After the new table is chosen, each table field matches its file column case-insensitively,
    // with '/' in a column name matched as '_'.
    for (int row = 0; row < grid->model()->rowCount(); ++row)
      QCOMPARE(Cell(grid, row, TFieldMapModel::colTableField).toLower(),
               Cell(grid, row, TFieldMapModel::colFileColumn).toLower().replace('/', '_'));
  }

  void changingTheWriteSettingsKeepsTheMapMadeByHand() {
    auto wizard = OpenAtSetTable();
    QWidget* page = Page(*wizard);
    auto* grid = Find<QTableView>(page, "grdFields");
    QAbstractItemModel* model = grid->model();
    // Hand edits: row 5 gets a NULLIF of n/a, and row 4 is left out of the load.
    model->setData(model->index(5, TFieldMapModel::colNullIf), "n/a");
    model->setData(model->index(4, TFieldMapModel::colInclude), Qt::Unchecked, Qt::CheckStateRole);
    // Changing the load type and the SQL file settings must leave the hand edits alone.
    Find<QComboBox>(page, "cbbLoadType")->setCurrentText("Append");
    Find<QCheckBox>(page, "chkSaveToSql")->setChecked(true);
    Find<TFileEdit>(page, "edtSqlFile")->Edit()->setText("/tmp/x.sql");
    QCOMPARE(Cell(grid, 5, TFieldMapModel::colNullIf), QString("n/a"));
    QCOMPARE(model->index(4, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // Another table fills and matches the rows again.
    testing::RunSql(example->databaseFile, "create table archive (id INTEGER, note TEXT)");
    Find<QToolButton>(page, "btnRefreshTables")->click();
    Find<QComboBox>(page, "cbbDestTable")->setCurrentText("archive");
    // Choosing another table matches every row again. Row 5 matches note with NULLIF back to
    // "NULL", row 1 (status) has no field in archive and stays empty, and row 4 is included again.
    QCOMPARE(Cell(grid, 5, TFieldMapModel::colNullIf), QString("NULL"));
    QCOMPARE(Cell(grid, 5, TFieldMapModel::colTableField), QString("note"));
    QCOMPARE(Cell(grid, 1, TFieldMapModel::colTableField), QString());
    QCOMPARE(model->index(4, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
  }

  void refreshTablesListsANewTableAndKeepsTheChoice() {
    auto wizard = OpenAtSetTable();
    QWidget* page = Page(*wizard);
    testing::RunSql(example->databaseFile, "create table archive (id INTEGER)");
    Find<QToolButton>(page, "btnRefreshTables")->click();
    auto* table = Find<QComboBox>(page, "cbbDestTable");
    // The new table is listed with the old one, archive before orders, and the chosen orders stays
    // selected.
    QCOMPARE(Items(table), (QStringList{"archive", "orders"}));
    QCOMPARE(table->currentText(), QString("orders"));
  }

  void theSourceChangePreselectsTheTableNamedLikeTheSource() {
    auto wizard = OpenAtSetTable();
    QWidget* page = Page(*wizard);
    auto* table = Find<QComboBox>(page, "cbbDestTable");
    // Clears the choice so that the preselection made by SourceChanged can be seen.
    table->setCurrentIndex(-1);
    auto& source = dynamic_cast<TXmlSourceOptions&>(wizard->Session().SourceSet().SourceOptions());
    wizard->Configuration().SourceChanged();
    QCOMPARE(table->currentText(), QString("orders"));
    // The grid is matched to the preselected table again, so row 2 maps to customer.
    QCOMPARE(Cell(Find<QTableView>(page, "grdFields"), 2, TFieldMapModel::colTableField), QString("customer"));
    // Records inside a catalog element name a table catalog, which the database lacks.
    source.SetDataItem("<catalog>|<order>");
    wizard->Configuration().SourceChanged();
    QCOMPARE(table->currentText(), QString());
  }

  void viewShowsTheTableRowsAfterARunIntoTheDatabase() {
    auto wizard = OpenAtSetTable(&viewer);
    // Next on the set-table page shows the summary, and Next there starts the run.
    Page(*wizard)->findChild<QPushButton*>("btnNext")->click();
    QVERIFY(wizard->Page(2)->isVisible());
    wizard->Page(2)->findChild<QPushButton*>("btnNext")->click();
    TConvertDlg* run = wizard->RunPage();
    // The Close button enables when the run ends. A run may take up to 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(run->CloseButton()->isEnabled(), 30000);
    QVERIFY(run->ViewButton()->isEnabled());
    run->ViewButton()->click();
    // After a run into the database, View asks for a select of the destination table, with its
    // name in brackets.
    QCOMPARE(viewer.queries, QStringList{"select * from [orders]"});
    QVERIFY(viewer.files.isEmpty());
    // Cleared because the viewer is shared with the next tests.
    viewer.queries.clear();
  }

  void viewShowsTheSqlFileAfterARunIntoAFile() {
    auto wizard = OpenAtSetTable(&viewer);
    QWidget* page = Page(*wizard);
    const QString file = QString::fromStdString(example->dir.Path("orders.sql"));
    Find<QCheckBox>(page, "chkSaveToSql")->setChecked(true);
    Find<TFileEdit>(page, "edtSqlFile")->SetFileName(file);
    page->findChild<QPushButton*>("btnNext")->click();
    wizard->Page(2)->findChild<QPushButton*>("btnNext")->click();
    TConvertDlg* run = wizard->RunPage();
    QTRY_VERIFY_WITH_TIMEOUT(run->CloseButton()->isEnabled(), 30000);
    run->ViewButton()->click();
    QCOMPARE(viewer.files, QStringList{file});
    // The run actually wrote the file that View offers.
    QVERIFY(QFile::exists(file));
    viewer.files.clear();
  }

  int Count(const std::string& sql) const { return example->Count(sql); }
  // The table name is joined into the SQL as it stands, which is enough for the test's own table
  // names.
  int Rows(const std::string& table) { return Count("select count(*) from " + table); }

  // Next on the summary page starts the run; the wait ends when the Close button enables.
  static void RunFromSummary(TConvertWizard& wizard) {
    wizard.Page(2)->findChild<QPushButton*>("btnNext")->click();
    QTRY_VERIFY_WITH_TIMEOUT(wizard.RunPage()->CloseButton()->isEnabled(), 30000);
  }

  // A user creates a new table on the page, imports into it, saves the session, and the
  // saved session opens at its summary page and imports again.
  void aNewTableIsFilledAndTheSavedSessionRunsAgain() {
    // Declared outside the block so that the path outlives the first wizard, which is destroyed at
    // the block's end before the command line runs.
    QString saved;
    {
      auto wizard = OpenAtSetTable();
      QWidget* page = Page(*wizard);
      test::OnModal<TCreateTableDlg>([](TCreateTableDlg* dialog) {
        Find<QLineEdit>(dialog, "edtTableName")->setText("imported");
        // The SQL message handler is registered from inside the create-table handler before OK, so
        // it is ready for the message that follows creation.
        test::OnModal<TSqlMessageForm>([](TSqlMessageForm* form) { form->reject(); });
        Find<QPushButton>(dialog, "OKBtn")->click();
      });
      Find<QToolButton>(page, "btnNewTable")->click();
      QCOMPARE(Find<QComboBox>(page, "cbbDestTable")->currentText(), QString("imported"));
      Find<QComboBox>(page, "cbbLoadType")->setCurrentText("Append");
      page->findChild<QPushButton*>("btnNext")->click();
      QVERIFY(wizard->Page(2)->isVisible());
      const QString summary = wizard->Page(2)->findChild<QPlainTextEdit*>("memSummary")->toPlainText();
      QVERIFY2(summary.endsWith(", Table: imported"), qPrintable(summary));
      RunFromSummary(*wizard);
      // The example file yields 36 rows, which all go into the new table; orders is left empty.
      QCOMPARE(Rows("imported"), 36);
      QCOMPARE(Rows("orders"), 0);

      // The session is saved in the example's directory under an .xif name.
      saved = QString::fromStdString(example->dir.Path("imported.xif"));
      test::OnModal<TSaveSessionDlg>([saved](TSaveSessionDlg* dialog) {
        Find<QLineEdit>(dialog, "edtSessionFile")->setText(saved);
        Find<QPushButton>(dialog, "btnOK")->click();
      });
      wizard->RunPage()->SaveSessionButton()->click();
      QVERIFY(QFile::exists(saved));
      wizard->RunPage()->close();
    }
    // The command line runs the saved session to the same rows.
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // HOME points inside the example's directory, so the command line runs with a home folder of
    // its own.
    environment.insert("HOME", QString::fromStdString(example->dir.Path("home")));
    cli.setProcessEnvironment(environment);
    // PENTRA_CLI is the command-line program's path, given the saved session and the same database
    // file.
    cli.start(PENTRA_CLI, {"session=" + saved, QString::fromStdString("sqlite_database=" + example->databaseFile)});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    // Append adds the same 36 rows a second time, for 72. The distinct count of 36 shows these are
    // duplicates of the first rows.
    QCOMPARE(Rows("imported"), 72);
    QCOMPARE(Count("select count(*) from (select distinct * from imported)"), 36);
    TConvertTypeOptions type = TConvertTypeOptions::CreateFromTypeKey("XmlToTable");
    type.LoadSourceStoreType(saved.toStdString());
    // No seams are given; this wizard only runs the session again.
    auto again = NewConvertWizard(*example->factory, type, {}, nullptr);
    QVERIFY(again->OpenSession(saved));
    // The reopened session goes straight to the summary page.
    QVERIFY(again->Page(2)->isVisible());
    RunFromSummary(*again);
    // 72 + 36 = 108, since the saved load type is Append.
    QCOMPARE(Rows("imported"), 108);  // appended once more
    QCOMPARE(QString::fromStdString(Dest(*again).TableOptions().DestTable), QString("imported"));
  }

  void withoutResultWindowsViewStaysDisabled() {
    auto wizard = OpenAtSetTable();
    Page(*wizard)->findChild<QPushButton*>("btnNext")->click();
    wizard->Page(2)->findChild<QPushButton*>("btnNext")->click();
    TConvertDlg* run = wizard->RunPage();
    QTRY_VERIFY_WITH_TIMEOUT(run->CloseButton()->isEnabled(), 30000);
    // Without a result viewer there is nothing for View to show, so it stays disabled after the
    // run.
    QVERIFY(!run->ViewButton()->isEnabled());
  }
};

// QTEST_MAIN creates the application object and runs the private slots, with init and cleanup
// around each test.
QTEST_MAIN(SetTablePageTest)
#include "test_set_table_page.moc"
