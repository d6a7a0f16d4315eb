// The "Create Table" window on top of the tested form rules: its controls, the type modes,
// the row buttons and their messages, the "Not Null" rule, OK's messages, "View SQL" showing
// exactly what OK runs, an engine error in red, the read-only structure view, and the main
// window's "Create Table".
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include "ExampleSession.h"
#include "UiTestSupport.h"
#include "db/CreateTableForm.h"
#include "db/DBDictionary.h"
#include "db/TableCreator.h"
#include "ui/dialogs/CreateTableDlg.h"
#include "ui/dialogs/SqlMessageForm.h"
#include "ui/dialogs/TableWindows.h"
#include "ui/widgets/SqlTextView.h"

using namespace pentra;

namespace {

using test::Find;

// Collects one grid column's texts from top to bottom. A row whose cell has no item yields an
// empty string, so a freshly inserted blank row shows up as "" in comparisons, as in {"sku", "",
// "qty"}.
QStringList Column(QTableWidget* grid, int column) {
  QStringList texts;
  for (int row = 0; row < grid->rowCount(); ++row) texts << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
  return texts;
}

// Sets the check state through the cell's item, so the dialog reacts as if the box were ticked by
// hand. The Not Null test depends on that. The item must already exist at that row and column.
void Check(QTableWidget* grid, int row, int column, bool checked) {
  grid->item(row, column)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// True only for Qt::Checked; a partially checked cell counts as unchecked.
bool Checked(QTableWidget* grid, int row, int column) { return grid->item(row, column)->checkState() == Qt::Checked; }

}  // namespace

// Every test slot runs against a fresh example database and table creator made in init. The
// temporary user folders live as long as the test object.
class CreateTableDlgTest : public QObject {
  Q_OBJECT

  test::TUserFolders folders;
  // The example session that owns the database every test works on; it is recreated before each
  // test.
  std::unique_ptr<test::TExampleSession> example;
  // Made by the example database and given its SQL executor in init, so it must be destroyed
  // before the session.
  std::unique_ptr<TTableCreator> creator;

  // The window on the example database with two proposed columns, shown without blocking.
  std::unique_ptr<TCreateTableDlg> OpenDialog() {
    // The creator and dictionary are set before the table name and proposed columns are filled in.
    // show() rather than exec() keeps the window non-modal, so each test can drive its controls
    // directly and check isVisible afterwards.
    auto dialog = std::make_unique<TCreateTableDlg>();
    dialog->SetTableCreator(*creator);
    dialog->SetDictionary(example->database.GetDictionary());
    dialog->SetTableName("lines");
    TNameValueList fields;
    fields.Add("sku", "NVARCHAR(255)");
    fields.Add("qty", "INTEGER");
    dialog->FillColumns(fields);
    dialog->show();
    return dialog;
  }

  // Reads the table names from the database dictionary on every call, so it sees a table created
  // during the test.
  bool TableExists(const std::string& name) {
    for (const std::string& table : example->database.GetDictionary().GetTableNames(""))
      if (table == name) return true;
    return false;
  }

private slots:
  // Giving the creator the database's SQL executor lets OK actually run its statements against the
  // example database.
  void init() {
    example = std::make_unique<test::TExampleSession>();
    creator = example->database.CreateTableCreator();
    creator->SetExecutor(&example->database.GetSqlExecutor());
  }
  // The creator goes first because it came from the database that the session owns.
  void cleanup() {
    creator.reset();
    example.reset();
  }

  void showsTheProposalWithItsControls() {
    auto dialog = OpenDialog();
    QCOMPARE(dialog->windowTitle(), QString("Create Table"));
    // No schema choice is offered for the example database, so the schema box stays hidden.
    QVERIFY(Find<QComboBox>(dialog.get(), "cbbSchema")->isHidden());
    QCOMPARE(Find<QLineEdit>(dialog.get(), "edtTableName")->text(), QString("lines"));
    auto* mode = Find<QComboBox>(dialog.get(), "cbbFieldTypeMode");
    QCOMPARE(mode->currentText(), QString("Auto Detect"));
    // Three modes: "Auto Detect" at index 0, then the two fixed types at indexes 1 and 2.
    QCOMPARE(mode->count(), 3);
    QCOMPARE(mode->itemText(1), QString("varchar(255)"));
    QCOMPARE(mode->itemText(2), QString("clob"));
    auto* tabs = Find<QTabWidget>(dialog.get(), "pcTable");
    QCOMPARE(tabs->tabText(0), QString("Columns"));
    QCOMPARE(tabs->tabText(1), QString("Indexes"));
    auto* columns = Find<QTableWidget>(dialog.get(), "grdColumns");
    QStringList titles;
    for (int c = 0; c < columns->columnCount(); ++c) titles << columns->horizontalHeaderItem(c)->text();
    QCOMPARE(titles, (QStringList{"Field Name", "Data Type", "Default ", "Not Null", "Primary Key", "Auto Increment"}));
    QVERIFY(!columns->isColumnHidden(5));
    QCOMPARE(Column(columns, 0), (QStringList{"sku", "qty"}));
    QCOMPARE(Column(columns, 1), (QStringList{"NVARCHAR(255)", "INTEGER"}));
    QCOMPARE(Find<QToolButton>(dialog.get(), "btnInsertColumn")->toolTip(), QString("Insert Column"));
    QCOMPARE(Find<QToolButton>(dialog.get(), "btnDeleteIndex")->toolTip(), QString("Delete Column"));
    QCOMPARE(Find<QToolButton>(dialog.get(), "btnChangeView")->text(), QString("View Form"));
    QVERIFY(Find<QPushButton>(dialog.get(), "OKBtn")->isDefault());

    // A type mode sets every column; "Auto Detect" puts the detected types back.
    mode->setCurrentIndex(2);
    // setCurrentIndex does not emit textActivated, which Qt sends only for user interaction. The
    // test emits it itself to run the dialog's handler.
    emit mode->textActivated(mode->currentText());
    QCOMPARE(Column(columns, 1), (QStringList{"clob", "clob"}));
    mode->setCurrentIndex(0);
    emit mode->textActivated(mode->currentText());
    QCOMPARE(Column(columns, 1), (QStringList{"NVARCHAR(255)", "INTEGER"}));
  }

  void rowButtonsAndTheNotNullRule() {
    auto dialog = OpenDialog();
    auto* columns = Find<QTableWidget>(dialog.get(), "grdColumns");
    // With nothing selected, both delete buttons answer with a prompt instead of removing a row.
    columns->clearSelection();
    QString message;
    // Captures the text of the next message box; it is set up again before the second click.
    test::AnswerMessage(&message);
    Find<QToolButton>(dialog.get(), "btnDeleteColumn")->click();
    QCOMPARE(message, QString("Please select the COLUMN you want to delete."));
    test::AnswerMessage(&message);
    Find<QToolButton>(dialog.get(), "btnDeleteIndex")->click();
    QCOMPARE(message, QString("Please select the INDEX you want to delete."));

    columns->selectRow(0);
    // The blank row goes after the selected row: with row 0 selected it becomes row 1, and qty
    // moves to row 2.
    Find<QToolButton>(dialog.get(), "btnInsertColumn")->click();
    QCOMPARE(Column(columns, 0), (QStringList{"sku", "", "qty"}));
    columns->selectRow(1);
    Find<QToolButton>(dialog.get(), "btnDeleteColumn")->click();
    QCOMPARE(Column(columns, 0), (QStringList{"sku", "qty"}));

    // Columns 3, 4 and 5 are Not Null, Primary Key and Auto Increment. Unticking Not Null on row 1
    // must also clear the other two.
    Check(columns, 1, 3, true);
    Check(columns, 1, 4, true);
    Check(columns, 1, 5, true);
    Check(columns, 1, 3, false);
    QVERIFY(!Checked(columns, 1, 4) && !Checked(columns, 1, 5));
  }

  void okShowsTheFirstProblemAndKeepsTheWindow() {
    auto dialog = OpenDialog();
    auto* name = Find<QLineEdit>(dialog.get(), "edtTableName");
    auto* columns = Find<QTableWidget>(dialog.get(), "grdColumns");
    // Each case pairs an edit with the message OK must then show. The cases run in order on one
    // dialog, so each edit builds on the previous ones.
    struct Case {
      std::function<void()> edit;
      QString message;
    };
    // Each edit clears the previous problem and creates the next one: a blank name, then a name
    // with a space, then a repeated "sku", then a TEXT primary key. The second message comes from
    // the creator's own CheckTableName. Duplicate rows are reported counting from 1.
    const Case cases[] = {
        {[&] { name->setText(" "); }, "Please input Table Name"},
        {[&] { name->setText("order lines"); }, QString::fromStdString(creator->CheckTableName("order lines"))},
        {[&] {
           // The valid name comes back, so the next refusal can only come from the duplicate
           // column.
           name->setText("lines");
           columns->item(1, 0)->setText("sku");
         },
         "Duplicate column name \"sku\" at row 1 and row 2"},
        {[&] {
           // Renaming row 2 back to qty removes the duplicate, which leaves only the TEXT key to
           // refuse.
           columns->item(1, 0)->setText("qty");
           columns->item(1, 1)->setText("TEXT");
           Check(columns, 1, 3, true);
           Check(columns, 1, 4, true);
         },
         "can not set primary key to data type TEXT"},
    };
    // After every refused OK the window must stay open for the user to correct it.
    for (const Case& c : cases) {
      c.edit();
      QString message;
      test::AnswerMessage(&message);
      Find<QPushButton>(dialog.get(), "OKBtn")->click();
      QCOMPARE(message, c.message);
      QVERIFY(dialog->isVisible());
    }
    // The refused key was unticked.
    QVERIFY(!Checked(columns, 1, 4));
    // No attempt got past the checks, so the table was never created.
    QVERIFY(!TableExists("lines"));
  }

  void viewSqlShowsWhatOkRuns() {
    auto dialog = OpenDialog();
    auto* columns = Find<QTableWidget>(dialog.get(), "grdColumns");
    // Ticking Not Null and Primary Key on sku makes the statement carry a primary key constraint.
    Check(columns, 0, 3, true);
    Check(columns, 0, 4, true);
    Find<QTabWidget>(dialog.get(), "pcTable")->setCurrentIndex(1);
    Find<QToolButton>(dialog.get(), "btnInsertIndex")->click();
    auto* indexes = Find<QTableWidget>(dialog.get(), "grdIndexes");
    // The index is named ix_qty in column 0 and covers column qty in column 1.
    indexes->item(0, 0)->setText("ix_qty");
    indexes->item(0, 1)->setText("qty");
    auto* change = Find<QToolButton>(dialog.get(), "btnChangeView");
    // Menu action 0 switches to the SQL view and action 1 returns to the form; the button caption
    // follows the view.
    change->menu()->actions().at(0)->trigger();
    QCOMPARE(change->text(), QString("View SQL"));
    QVERIFY(Find<QWidget>(dialog.get(), "pnlSql")->isVisible());
    const QString shown = Find<TSqlTextView>(dialog.get(), "synSql")->Sql();
    // The constraint is named after the table (pk_lines), and the index name gets the table name
    // appended: ix_qty becomes ix_qty_lines.
    QVERIFY2(shown.startsWith("create table ") && shown.contains("CONSTRAINT pk_lines PRIMARY KEY(") &&
                 shown.contains("create index ix_qty_lines on "),
             qPrintable(shown));
    change->menu()->actions().at(1)->trigger();
    QCOMPARE(change->text(), QString("View Form"));
    QVERIFY(!Find<QWidget>(dialog.get(), "pnlSql")->isVisible());

    QString ran;
    // Registered before the OK click, because the result window opens modally inside that click
    // and the handler has to close it.
    test::OnModal<TSqlMessageForm>([&ran](TSqlMessageForm* form) {
      QCOMPARE(form->windowTitle(), QString("Sql Message"));
      QCOMPARE(form->Message()->text(), QString("Table created."));
      QCOMPARE(form->Message()->palette().color(QPalette::WindowText), QColor(Qt::black));
      ran = form->Sql()->Sql();
      form->reject();
    });
    Find<QPushButton>(dialog.get(), "OKBtn")->click();
    // The statements OK ran match exactly what View SQL displayed.
    QCOMPARE(ran, shown);
    // Only a successful run marks the dialog created and accepts it.
    QVERIFY(dialog->Created());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(TableExists("lines"));
  }

  void anEngineErrorIsShownInRedAndTheWindowStays() {
    auto dialog = OpenDialog();
    // The example database already has orders, so the engine refuses the create statement.
    Find<QLineEdit>(dialog.get(), "edtTableName")->setText("orders");
    QString message;
    QColor color;
    test::OnModal<TSqlMessageForm>([&](TSqlMessageForm* form) {
      message = form->Message()->text();
      color = form->Message()->palette().color(QPalette::WindowText);
      form->reject();
    });
    Find<QPushButton>(dialog.get(), "OKBtn")->click();
    QVERIFY2(message.contains("already exists"), qPrintable(message));
    // Errors show in red, while success showed black text in the previous test.
    QCOMPARE(color, QColor(Qt::red));
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->Created());
  }

  void viewTableStructIsReadOnly() {
    bool checked = false;
    // ShowTableStruct opens the dialog modally for the existing orders table; this handler
    // inspects it and then closes it with OK.
    test::OnModal<TCreateTableDlg>([&checked](TCreateTableDlg* dialog) {
      QCOMPARE(Find<QLineEdit>(dialog, "edtTableName")->text(), QString("orders"));
      QVERIFY(Find<QLineEdit>(dialog, "edtTableName")->isReadOnly());
      auto* columns = Find<QTableWidget>(dialog, "grdColumns");
      QCOMPARE(Column(columns, 0), (QStringList{"id", "status", "customer", "date", "amount", "note"}));
      // Upper-cased because the stored type's letter case is not fixed.
      QCOMPARE(columns->item(0, 1)->text().toUpper(), QString("INTEGER"));
      QVERIFY(Checked(columns, 0, 4));
      QCOMPARE(columns->editTriggers(), QAbstractItemView::NoEditTriggers);
      // The key box cannot be toggled by the user, on top of the grid having no edit triggers.
      QVERIFY(!(columns->item(0, 4)->flags() & Qt::ItemIsUserCheckable));
      QVERIFY(Find<QToolButton>(dialog, "btnInsertColumn")->isHidden());
      QVERIFY(Find<QToolButton>(dialog, "btnDeleteIndex")->isHidden());
      Find<QPushButton>(dialog, "OKBtn")->click();
      checked = true;
    });
    // Blocks until the handler closes the dialog; the flag proves the handler actually ran.
    ShowTableStruct(example->database, "orders", nullptr);
    QVERIFY(checked);
  }

  void theMainWindowsCreateTableOpensAnEmptyWindow() {
    // Bound to the example database; CreateTable opens an empty dialog modally.
    TCreateTableWindows tables(&example->database);
    test::OnModal<TCreateTableDlg>([](TCreateTableDlg* dialog) {
      QCOMPARE(Find<QLineEdit>(dialog, "edtTableName")->text(), QString());
      auto* columns = Find<QTableWidget>(dialog, "grdColumns");
      QCOMPARE(columns->rowCount(), 0);
      Find<QLineEdit>(dialog, "edtTableName")->setText("notes");
      Find<QToolButton>(dialog, "btnInsertColumn")->click();
      columns->item(0, 0)->setText("body");
      columns->item(0, 1)->setText("TEXT");
      // This handler is nested because the result window opens from inside the modal create
      // dialog, during the OK click below.
      test::OnModal<TSqlMessageForm>([](TSqlMessageForm* form) { form->reject(); });
      Find<QPushButton>(dialog, "OKBtn")->click();
    });
    // Returns true once OK has created the table.
    QVERIFY(tables.CreateTable(nullptr));
    QVERIFY(TableExists("notes"));
  }
};

QTEST_MAIN(CreateTableDlgTest)
#include "test_create_table_dlg.moc"
