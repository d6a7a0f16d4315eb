// The SQL windows as a user meets them: the query window with its result grid and
// messages, the "Text" window, the file window, and the main window's SQL commands.
#include <Qsci/qscilexersql.h>
#include <Qsci/qscilexerxml.h>
#include <Qsci/qsciscintilla.h>

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "UiTestSupport.h"
#include "app/RegistryStore.h"
#include "db/DBObjectFactory.h"
#include "db/UniSqlExecutor.h"
#include "db/SqliteLogonRules.h"
#include "sqlrun/SqlMruList.h"
#include "ui/main/DBObjectView.h"
#include "ui/main/MDIFormManager.h"
#include "ui/main/MainForm.h"
#include "ui/sql/FileViewerForm.h"
#include "ui/sql/PanDBGrid.h"
#include "ui/sql/SqlForm.h"
#include "ui/sql/SqlResultModel.h"
#include "ui/sql/SqlWindows.h"
#include "ui/sql/TextViewerForm.h"

using namespace pentra;

namespace {

// Counts up to a billion through a recursive CTE, long enough that a stop click lands while it
// still runs.
constexpr const char* kEndlessCount =
    "with recursive c(x) as (select 1 union all select x + 1 from c where x < 1000000000) select count(*) from c";

// The lines of the message panel with whether each is red.
QList<QPair<QString, bool>> MemoLines(QTextEdit* memo) {
  QList<QPair<QString, bool>> lines;
  for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
    // An empty block has no fragment to read a colour from, so the block's own character format
    // decides whether the line counts as red.
    const QColor color = block.begin() != block.end() ? block.begin().fragment().charFormat().foreground().color()
                                                      : block.charFormat().foreground().color();
    lines.append({block.text(), color == QColor(Qt::red)});
  }
  return lines;
}

}  // namespace

class SqlWindowsTest : public QObject {
  Q_OBJECT

  test::TUserFolders folders;
  // Path of the SQLite file rebuilt by init before each test.
  std::string database;
  std::unique_ptr<TDBObjectFactory> factory;
  // Recent files are kept in this ini store; init deletes its file first.
  std::unique_ptr<TIniRegistryStore> store;

  std::unique_ptr<TSqlForm> NewForm() {
    // Shown at a fixed size, so grid widths and header checks behave the same on each run.
    auto form = std::make_unique<TSqlForm>(*factory, store.get());
    form->resize(900, 600);
    form->show();
    return form;
  }

  // Runs the text and waits until the window shows its outcome.
  void Run(TSqlForm& form, const QString& text) {
    // The spy is made before RunSql so a finish signalled while RunSql is still running is not
    // missed. A failing QVERIFY here returns only from this helper; the calling test goes on,
    // though the failure is recorded.
    QSignalSpy finished(&form, &TSqlForm::RunFinished);
    form.SetSqlText(text);
    form.RunSql();
    QVERIFY(finished.wait(20000));
  }

  // Looks the action up by object name; gives nullptr when the form has none, which a later call
  // would crash on.
  QAction* Action(QWidget& form, const char* name) { return form.findChild<QAction*>(QString::fromLatin1(name)); }

private slots:
  void init() {
    database = folders.Path("orders.db");
    // The old file is removed so each test starts from the three rows below.
    std::remove(database.c_str());
    CreateSqliteFile(database);
    factory = std::make_unique<TDBObjectFactory>("Sqlite");
    factory->GetLogon().LogonFromCommandLine({{"sqlite_database", database}});
    TSqliteConnection& connection = factory->GetConnection();
    // The tests' database need not survive a power cut.
    connection.ExecSql("pragma synchronous = off");
    connection.ExecSql("create table orders (id integer primary key, customer text, note text, data blob)");
    // Row 1 has a two-line note and a hex blob, row 2 NULLs, row 3 a 300-character note that is
    // wider than any grid column may start; the view below holds ids 2 and 3.
    connection.ExecSql(
        "insert into orders values (1, 'Ann', 'first line\nsecond line', x'CAFE'), (2, 'Bob', null, null), "
        "(3, 'Cy', '" + std::string(300, 'w') + "', null)");
    connection.ExecSql("create view big_orders as select * from orders where id > 1");
    std::remove(folders.Path("registry.ini").c_str());  // each test starts with no recent files
    store = std::make_unique<TIniRegistryStore>(folders.Path("registry.ini"));
  }

  // Closes the connection so the next init can delete and recreate the database file.
  void cleanup() { factory.reset(); }

  void theWindowHasItsControls() {
    auto form = NewForm();
    QCOMPARE(form->windowTitle(), QString("Query"));
    const struct {
      const char* button;
      const char* hint;
    } buttons[] = {{"tbLoad", "Open Sql File"}, {"tbSave", "Save Sql"}, {"tbClear", "Clear Text"},
                   {"tbBreak", "Stop Fetch"}, {"btnWrap", "Word Wrap"}};
    for (const auto& b : buttons) {
      auto* button = form->findChild<QToolButton*>(b.button);
      QVERIFY2(button, b.button);
      QCOMPARE(button->defaultAction()->toolTip(), QString(b.hint));
    }
    QVERIFY(form->findChild<QToolButton*>("tbRun"));
    // F8 and F5 both run the text, in that order.
    QCOMPARE(Action(*form, "actRunSql")->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::Key_F8), QKeySequence(Qt::Key_F5)}));
    // Stop is enabled only while a run is going on.
    QVERIFY(!Action(*form, "actBreak")->isEnabled());
    QVERIFY(form->findChild<QStatusBar*>("SqlStatusBar"));
    QVERIFY(qobject_cast<QsciLexerSQL*>(form->Editor()->lexer()));

    form->SetSqlText("select 1");
    // Each trigger toggles word wrap, so two triggers return to no wrap.
    Action(*form, "actWrap")->trigger();
    QCOMPARE(form->Editor()->wrapMode(), QsciScintilla::WrapWord);
    Action(*form, "actWrap")->trigger();
    QCOMPARE(form->Editor()->wrapMode(), QsciScintilla::WrapNone);
    Action(*form, "actClear")->trigger();
    QCOMPARE(form->SqlText(), QString());
  }

  void aSelectShowsTheGridWithItsRecordCount() {
    auto form = NewForm();
    Run(*form, "select * from orders");
    QVERIFY(form->GridShown());
    QCOMPARE(form->ResultModel()->rowCount(), 3);
    QTRY_VERIFY(form->StatusText().contains(" record(s)  "));
    // The status holds the count, two spaces, then the elapsed seconds.
    QVERIFY(QRegularExpression("^3 record\\(s\\)  [0-9.]+ second\\(s\\)$").match(form->StatusText()).hasMatch());
    TPanDBGrid* grid = form->Grid();
    // The 300-character note would make column 2 wide, so its starting width is capped.
    QCOMPARE(grid->columnWidth(2), TPanDBGrid::kMaxInitialColumnWidth);  // the long note is narrowed
    QVERIFY(grid->verticalHeader()->width() >= 30);
    // Row numbers in the vertical header start at 1, not 0.
    QCOMPARE(grid->model()->headerData(0, Qt::Vertical).toInt(), 1);
    QVERIFY(!Action(*form, "actBreak")->isEnabled());
    QVERIFY(Action(*form, "actRunSql")->isEnabled());
  }

  void aPragmaOpensAResultWithoutRecordCount() {
    auto form = NewForm();
    Run(*form, "pragma table_info('orders')");
    QVERIFY(form->GridShown());
    // table_info gives one row for each of the four columns of orders.
    QCOMPARE(form->ResultModel()->rowCount(), 4);
    // A short wait lets any late status update arrive before checking that no record count is
    // shown.
    QTest::qWait(100);
    QVERIFY2(QRegularExpression("^[0-9.]+ second\\(s\\)$").match(form->StatusText()).hasMatch(), qPrintable(form->StatusText()));
  }

  void aScriptShowsItsRunningTotalAndEndsWithTheAffectedRows() {
    auto form = NewForm();
    QString script;
    for (int i = 1; i <= 2500; ++i) script += QString("insert into orders (customer) values ('c%1');\n").arg(i);
    QStringList shown;
    // The memo is replaced while the script runs; each distinct "Executing..." text is kept, to
    // show the running total goes up in steps of 1000.
    connect(form->Memo(), &QTextEdit::textChanged, this, [&] {
      const QString text = form->Memo()->toPlainText();
      if (text.startsWith("Executing... ") && !shown.contains(text)) shown << text;
    });
    Run(*form, script);
    // 2500 statements give totals at 1000 and 2000 only; the last 500 appear in the final count.
    QCOMPARE(shown, (QStringList{"Executing... 1000 Affected", "Executing... 2000 Affected"}));
    QVERIFY(!form->GridShown());
    const auto lines = MemoLines(form->Memo());
    // The memo ends with the affected total and the time taken, neither in red.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].first, QString("2500 Affected"));
    QVERIFY(lines[1].first.endsWith(" seconds. "));
    QVERIFY(!lines[0].second);
  }

  void defineValuesAreSubstitutedBeforeTheTextRuns() {
    auto form = NewForm();
    // Both &&tbl places take the DEFINEd value; ids 2 and 3 give 2 rows.
    Run(*form, "DEFINE tbl=orders\nselect customer from &&tbl where id in (select id from &&tbl where id > 1)");
    QVERIFY(form->GridShown());
    QCOMPARE(form->ResultModel()->rowCount(), 2);
  }

  void aMacroAsksForItsValue() {
    auto form = NewForm();
    QString caption;
    QString prompt;
    // Armed before the run because the prompt is modal and appears while the text is prepared; the
    // answer "2" is placed for &id.
    test::OnModal<QInputDialog>([&](QInputDialog* dialog) {
      caption = dialog->windowTitle();
      prompt = dialog->labelText();
      dialog->setTextValue("2");
      dialog->accept();
    });
    Run(*form, "select customer from orders where id = &id");
    QCOMPARE(caption, QString("Set Value"));
    QCOMPARE(prompt, QString("Enter value for \"id\""));
    QCOMPARE(form->ResultModel()->rowCount(), 1);
    QCOMPARE(form->ResultModel()->index(0, 0).data().toString(), QString("Bob"));
  }

  void aFailingStatementIsRedAndStopsTheScript() {
    auto form = NewForm();
    Run(*form, "insert into orders (customer) values ('first');\ninsert into nowhere values (1);\n"
               "insert into orders (customer) values ('third');");
    QVERIFY(!form->GridShown());
    const auto lines = MemoLines(form->Memo());
    QVERIFY(lines.size() >= 4);
    // Statement 2 fails: its error, red and naming the statement and line, comes first; the first
    // statement's "1 Affected" follows and the third never runs, so only 'first' was added.
    QCOMPARE(lines[0], qMakePair(QString("no such table: nowhere (statement 2 at line 2: insert into nowhere values (1);)"), true));
    QCOMPARE(lines[2], qMakePair(QString("1 Affected"), false));
    TSqliteStatement count = factory->GetConnection().Prepare("select group_concat(customer) from orders where id > 3");
    count.Step();
    QCOMPARE(QString::fromStdString(count.ColumnText(0)), QString("first"));
    QVERIFY(Action(*form, "actRunSql")->isEnabled());
  }

  // What became of a transaction the text began is said in red: rolled back when the
  // script failed, still open (with how to end it) when the script ended without COMMIT.
  void aTransactionTheScriptBeganIsRolledBackOrSaidOpen() {
    auto form = NewForm();
    const auto customers = [&] {
      TSqliteStatement read = factory->GetConnection().Prepare("select group_concat(customer, ',') from orders");
      read.Step();
      return QString::fromStdString(read.ColumnText(0));
    };
    // Statement 3 repeats id 1 and fails, so the transaction the text began is rolled back and
    // 'Dan' from statement 2 is gone.
    Run(*form, "begin;\ninsert into orders (customer) values ('Dan');\ninsert into orders (id) values (1);\ncommit;");
    auto lines = MemoLines(form->Memo());
    QVERIFY(lines.size() >= 4);
    QVERIFY(lines[0].first.startsWith("UNIQUE constraint failed: orders.id (statement 3 at line 3: "));
    QCOMPARE(lines[2], qMakePair(QString::fromStdString(ScriptTransactionText(TScriptTransaction::RolledBack)), true));
    QCOMPARE(customers(), QString("Ann,Bob,Cy"));
    QVERIFY(!factory->GetConnection().InTransaction());

    // Without COMMIT the transaction stays open and the memo says so in red; the later commit
    // keeps 'Dan'.
    Run(*form, "begin;\ninsert into orders (customer) values ('Dan');");
    lines = MemoLines(form->Memo());
    QCOMPARE(lines[0], qMakePair(QString::fromStdString(ScriptTransactionText(TScriptTransaction::LeftOpen)), true));
    QVERIFY(factory->GetConnection().InTransaction());
    Run(*form, "commit");
    QCOMPARE(customers(), QString("Ann,Bob,Cy,Dan"));

    // With a result the grid shows, the words stand above it.
    Run(*form, "begin;\ndelete from orders where customer = 'Dan';\nselect customer from orders;");
    QVERIFY(form->GridShown());
    auto* warning = form->findChild<QLabel*>("lblWarning");
    QVERIFY(warning->isVisible());
    QCOMPARE(warning->text(), QString::fromStdString(ScriptTransactionText(TScriptTransaction::LeftOpen)));
    Run(*form, "rollback");
    QCOMPARE(customers(), QString("Ann,Bob,Cy,Dan"));

    // Closing the window asks what becomes of a transaction it left open.
    Run(*form, "begin;\ndelete from orders where customer = 'Dan';");
    QString question;
    // Cancel on the close question keeps the window and the open transaction; No then closes it
    // and leaves the transaction ended, with 'Dan' still there.
    test::AnswerMessage(&question, QMessageBox::Cancel);
    QVERIFY(!form->close());
    QCOMPARE(question, QString("The transaction this window began is still open.\n\nCommit its changes?"));
    QVERIFY(factory->GetConnection().InTransaction());
    test::AnswerMessage(nullptr, QMessageBox::No);
    QVERIFY(form->close());
    QVERIFY(!factory->GetConnection().InTransaction());
    QCOMPARE(customers(), QString("Ann,Bob,Cy,Dan"));
  }

  // A cancelled prompt cancels the run; an "&" inside a string is no macro.
  void aCancelledMacroPromptRunsNothing() {
    auto form = NewForm();
    // Rejecting the prompt stops the whole text, so the first insert, though it has no macro of
    // its own, never runs.
    test::OnModal<QInputDialog>([](QInputDialog* dialog) { dialog->reject(); });
    form->SetSqlText("insert into orders (customer) values ('Smith&Sons');\ndelete from orders where id = &id;");
    form->RunSql();
    QTRY_VERIFY(MemoLines(form->Memo()).value(0).first.contains("Nothing was run"));
    QVERIFY(Action(*form, "actRunSql")->isEnabled());
    // The "&" inside quoted strings raises no prompt; both names are stored as typed, and nothing
    // from the cancelled text appears.
    Run(*form, "insert into orders (customer) values ('Smith&Sons'), ('AT&T')");
    TSqliteStatement read = factory->GetConnection().Prepare("select group_concat(customer, ',') from orders where id > 3");
    read.Step();
    QCOMPARE(QString::fromStdString(read.ColumnText(0)), QString("Smith&Sons,AT&T"));
  }

  // ORDER BY 2 sorts by the second column written, and typing into that grid changes the
  // row typed in and nothing else; a cell left as it was keeps its NULL or blob.
  void positionalOrderAndEditsInTheGrid() {
    TSqliteConnection& connection = factory->GetConnection();
    auto form = NewForm();
    // ORDER BY 2 desc sorts by id, the second column listed, so Cy (3) comes first and Ann (1)
    // last.
    Run(*form, "select customer, id from orders order by 2 desc");
    TSqlResultModel* model = form->ResultModel();
    QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("customer"));
    QCOMPARE(model->index(0, 0).data().toString(), QString("Cy"));
    QCOMPARE(model->index(2, 0).data().toString(), QString("Ann"));

    TPanDBGrid* grid = form->Grid();
    grid->setCurrentIndex(model->index(0, 0));
    grid->edit(model->index(0, 0));
    // The cell editor is a line edit placed on the grid's viewport.
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Cyd");
    QTest::keyClick(editor, Qt::Key_Return);
    // The value reaches the model only once the editor closes, hence the polling.
    QTRY_COMPARE(model->index(0, 0).data().toString(), QString("Cyd"));  // the editor closes a moment later
    QVERIFY(Action(*form, "actPost")->isEnabled());
    Action(*form, "actPost")->trigger();
    QTRY_COMPARE(form->StatusText(), QString("1 Affected"));
    const auto rows = [&](const char* sql) {
      TSqliteStatement read = connection.Prepare(sql);
      read.Step();
      return QString::fromStdString(read.ColumnText(0));
    };
    // Only row 3 changed; Ann and Bob stay as they were.
    QCOMPARE(rows("select group_concat(id || ':' || customer, ',') from orders"), QString("1:Ann,2:Bob,3:Cyd"));

    // A NULL and a blob left as they were stay as they were; a blob typed anew is a blob.
    Run(*form, "select id, note, data from orders order by 1");
    // Setting a NULL cell to empty text and the blob to its own hex text are no changes, so
    // setData refuses them; new hex text is a change.
    QVERIFY(!model->setData(model->index(1, 1), "", Qt::EditRole));
    QVERIFY(!model->setData(model->index(0, 2), "CAFE", Qt::EditRole));
    QVERIFY(model->setData(model->index(0, 2), "BEEF", Qt::EditRole));
    Action(*form, "actPost")->trigger();
    QTRY_COMPARE(form->StatusText(), QString("1 Affected"));
    // Row 2's note is still NULL and row 1's data is now a blob with the new bytes.
    QCOMPARE(rows("select typeof(o2.note) || ' ' || typeof(o1.data) || ' ' || hex(o1.data) from orders o1, orders o2 "
                  "where o1.id = 1 and o2.id = 2"),
             QString("null blob BEEF"));

    // A table with a column of its own named rowid: the edit still changes only its row.
    connection.ExecSql("create table r2 (rowid int, name text)");
    connection.ExecSql("insert into r2 values (7, 'a'), (7, 'b')");
    Run(*form, "select * from r2 order by 2");
    QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("rowid"));
    QVERIFY(model->setData(model->index(0, 1), "z", Qt::EditRole));
    Action(*form, "actPost")->trigger();
    QTRY_COMPARE(form->StatusText(), QString("1 Affected"));
    QCOMPARE(rows("select group_concat(rowid || name, ',') from r2"), QString("7z,7b"));

    // Copy as SQL values tells NULL from empty text.
    Run(*form, "select id, note, '' as empty from orders where id = 2");
    grid->setCurrentIndex(model->index(0, 0));
    // Clicking the row header selects the whole row for the copy.
    emit grid->verticalHeader()->sectionClicked(0);
    grid->CopySqlAction()->trigger();
    // NULL is written as NULL, empty text as '' so the two stay apart.
    QCOMPARE(QApplication::clipboard()->text(), QString("2\tNULL\t''"));
  }

  // A result open in the window keeps no lock between the blocks it reads: a writer on
  // another connection (as an import of this program) commits at once.
  void anOpenResultLetsAnImportWrite() {
    TSqliteConnection& connection = factory->GetConnection();
    connection.ExecSql("create table numbers (n integer)");
    // 5000 rows are more than the first fetch, so the result stays open and unfinished while the
    // writer commits.
    connection.ExecSql("with recursive c(x) as (select 1 union all select x + 1 from c where x < 5000) "
                       "insert into numbers select x from c");
    auto form = NewForm();
    Run(*form, "select * from numbers");
    QVERIFY(!form->ResultModel()->AtEnd());
    TSqliteConnection writer;
    writer.SetDatabase(database);
    writer.Open();
    // A short busy timeout means the writer would not wait long on a lock the open result still
    // held.
    writer.ExecSql("pragma busy_timeout = 50");
    writer.ExecSql("begin");
    writer.ExecSql("insert into numbers values (0)");
    writer.ExecSql("commit");
    form->Grid()->scrollToBottom();
    // Scrolling fetches more rows after the write, so the reader went on working.
    QTRY_VERIFY(form->ResultModel()->rowCount() > 256);
  }

  void onlyTheSelectionRuns() {
    auto form = NewForm();
    form->SetSqlText("delete from orders;\nselect customer from orders where id = 1;");
    form->Editor()->setSelection(1, 0, 1, 41);
    QSignalSpy finished(form.get(), &TSqlForm::RunFinished);
    form->RunSql();
    QVERIFY(finished.wait(20000));
    QVERIFY(form->GridShown());
    QCOMPARE(form->ResultModel()->index(0, 0).data().toString(), QString("Ann"));
  }

  void copyFollowsHowTheGridWasClicked() {
    auto form = NewForm();
    Run(*form, "select id, customer from orders order by id");
    TPanDBGrid* grid = form->Grid();
    // The corner button selects everything: the copy has the column names and all rows, each line
    // ending in CRLF.
    grid->findChild<QAbstractButton*>()->click();  // the top-left cell
    Action(*grid, "actCopy")->trigger();
    QTRY_COMPARE(QApplication::clipboard()->text(), QString("id\tcustomer\r\n1\tAnn\r\n2\tBob\r\n3\tCy\r\n"));

    grid->setCurrentIndex(grid->model()->index(0, 1));
    // A column header click copies that column with its name.
    emit grid->horizontalHeader()->sectionClicked(1);
    Action(*grid, "actCopy")->trigger();
    QTRY_COMPARE(QApplication::clipboard()->text(), QString("customer\r\nAnn\r\nBob\r\nCy\r\n"));

    grid->setCurrentIndex(grid->model()->index(1, 0));
    // A row header click copies only that row's values, tab-separated, with no header and no line
    // end.
    emit grid->verticalHeader()->sectionClicked(1);
    Action(*grid, "actCopy")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString("2\tBob"));

    grid->setCurrentIndex(grid->model()->index(2, 1));
    // A single cell copies just its value and leaves the current row as it was.
    emit grid->clicked(grid->currentIndex());
    Action(*grid, "actCopy")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString("Cy"));
    QCOMPARE(grid->currentIndex().row(), 2);  // the current record stays
  }

  void editedValuesOfAPlainSelectArePostedByRowId() {
    auto form = NewForm();
    Run(*form, "select id, customer, upper(customer) as shout from orders order by id");
    TSqlResultModel* model = form->ResultModel();
    QVERIFY(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
    // upper(customer) is an expression with no table column behind it, so it cannot be edited.
    QVERIFY(!(model->flags(model->index(0, 2)) & Qt::ItemIsEditable));  // an expression
    QAction* post = Action(*form, "actPost");
    QVERIFY(!post->isEnabled());

    QVERIFY(model->setData(model->index(0, 1), "Anna", Qt::EditRole));
    form->Grid()->setCurrentIndex(model->index(1, 1));
    QApplication::clipboard()->setText("Bea");
    // Paste writes the clipboard text into the current cell as an edit.
    Action(*form->Grid(), "actPaste")->trigger();
    QCOMPARE(model->index(1, 1).data().toString(), QString("Bea"));
    QVERIFY(post->isEnabled());
    const auto customers = [&] {
      TSqliteStatement read = factory->GetConnection().Prepare("select group_concat(customer, ',') from orders");
      read.Step();
      return QString::fromStdString(read.ColumnText(0));
    };
    // Edits stay in the model until posted; the table still holds the old names.
    QCOMPARE(customers(), QString("Ann,Bob,Cy"));  // pending until posted
    post->trigger();
    // Two rows were changed, so the post reports 2 affected and Post turns disabled again.
    QTRY_COMPARE(form->StatusText(), QString("2 Affected"));
    QCOMPARE(customers(), QString("Anna,Bea,Cy"));
    QVERIFY(!post->isEnabled());

    // A failing post shows the message in red and keeps the change.
    factory->GetConnection().ExecSql(
        "create trigger no_zed before update on orders when new.customer = 'Zed' begin select raise(abort, 'no Zed'); end");
    model->setData(model->index(2, 1), "Zed", Qt::EditRole);
    post->trigger();
    QTRY_COMPARE(form->StatusText(), QString("no Zed"));
    QVERIFY(form->findChild<QLabel*>("pnlStatus")->styleSheet().contains("red"));
    QCOMPARE(model->index(2, 1).data().toString(), QString("Zed"));
    QVERIFY(post->isEnabled());
    QCOMPARE(customers(), QString("Anna,Bea,Cy"));

    // A result of several tables is read-only.
    Run(*form, "select o.customer from orders o, orders p where o.id = p.id");
    QVERIFY(!(form->ResultModel()->flags(form->ResultModel()->index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(!Action(*form->Grid(), "actPaste")->isEnabled());
  }

  void aLargeResultIsFetchedAsTheGridScrolls() {
    TSqliteConnection& connection = factory->GetConnection();
    connection.ExecSql("create table numbers (n integer)");
    // 100000 rows are far more than one fetch reads.
    connection.ExecSql("with recursive c(x) as (select 1 union all select x + 1 from c where x < 100000) "
                       "insert into numbers select x from c");
    auto form = NewForm();
    Run(*form, "select n, n * 2 as twice from numbers");
    TSqlResultModel* model = form->ResultModel();
    const int first = model->rowCount();
    // Only a first block is read on opening; scrolling to the bottom reads more without reading
    // all.
    QVERIFY(first > 0 && first < 1000);
    QVERIFY(!model->AtEnd());
    form->Grid()->verticalScrollBar()->setValue(form->Grid()->verticalScrollBar()->maximum());
    QTRY_VERIFY(model->rowCount() > first);
    QVERIFY(model->rowCount() < 100000);

    // "Last record" reads to the end and goes there.
    Action(*form, "actLast")->trigger();
    // "Last record" reads every row and moves to the last one, row 99999 counted from 0, holding n
    // = 100000.
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 100000, 20000);
    QTRY_COMPARE(form->Grid()->currentIndex().row(), 99999);
    QCOMPARE(model->index(99999, 0).data().toString(), QString("100000"));
    // "100000 record(s) " is the first 17 characters of the status.
    QTRY_COMPARE(form->StatusText().left(17), QString("100000 record(s) "));
    // The row numbers have room for six digits, also the current one in bold.
    QHeaderView* numbers = form->Grid()->verticalHeader();
    QFont bold = numbers->font();
    bold.setBold(true);
    const int margin = numbers->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, numbers);
    // The header must fit six digits in bold plus its margin on both sides.
    QVERIFY(numbers->width() >= QFontMetrics(bold).horizontalAdvance("100000") + 2 * margin);
  }

  void stopEndsALongStatementAndTheWindowGoesOn() {
    auto form = NewForm();
    QSignalSpy finished(form.get(), &TSqlForm::RunFinished);
    // A thousand rows first: the running total tells when the endless statement has begun.
    form->SetSqlText("insert into orders (customer) with recursive c(x) as (select 1 union all select x + 1 from c "
                     "where x < 1000) select 'c' || x from c;\n" + QString(kEndlessCount));
    form->RunSql();
    QTRY_COMPARE(form->Memo()->toPlainText(), QString("Executing... 1000 Affected"));
    // While busy, Stop is enabled and Run disabled.
    QVERIFY(form->Busy());
    QVERIFY(Action(*form, "actBreak")->isEnabled());
    QVERIFY(!Action(*form, "actRunSql")->isEnabled());
    form->findChild<QToolButton*>("tbBreak")->click();
    // Stop must end the run within a second, and the finish is signalled just once.
    QTRY_VERIFY_WITH_TIMEOUT(!form->Busy(), 1000);
    QCOMPARE(finished.size(), 1);
    // Stopped inside the endless statement, or just before it began.
    const auto stopped = MemoLines(form->Memo()).value(0);
    QVERIFY(stopped.second);
    QVERIFY2(stopped.first.startsWith("interrupted (statement 2 at line 2: with recursive") ||
                 stopped.first.startsWith("Stopped before statement 2 at line 2: with recursive"),
             qPrintable(stopped.first));
    QVERIFY(!Action(*form, "actBreak")->isEnabled());

    Run(*form, "select count(*) from orders");
    // The 1000 inserted rows stay after the stop: 3 + 1000 = 1003.
    QCOMPARE(form->ResultModel()->index(0, 0).data().toString(), QString("1003"));

    // A query alone tells the rows it fetched, not rows "Affected".
    form->SetSqlText(kEndlessCount);
    form->RunSql();
    QTRY_VERIFY(form->Busy());
    form->findChild<QToolButton*>("tbBreak")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!form->Busy(), 5000);
    // count(*) had fetched no row yet when stopped, so the message tells rows fetched, not rows
    // affected.
    QCOMPARE(MemoLines(form->Memo()).value(2).first, QString("Stopped after 0 row(s) fetched"));
  }

  // Closing a window (as Exit and Logoff do) with typed text not saved asks first: Cancel
  // keeps it, Save writes the file and closes, and text saved or loaded closes without a word.
  void closingWithUnsavedTextAsksToSaveIt() {
    auto form = NewForm();
    // Typing, unlike SetSqlText, marks the text as changed, which makes closing ask.
    QTest::keyClicks(form->Editor(), "select 1");
    QString question;
    test::AnswerMessage(&question, QMessageBox::Cancel);
    QVERIFY(!form->close());
    QCOMPARE(question, QString("The SQL text has changes that are not saved.\n\nSave them?"));
    QVERIFY(form->isVisible());

    const QString file = QString::fromStdString(folders.Path("typed.sql"));
    test::ChooseInFileDialog(file);
    // Only the save question has a Save button; the notice that follows is answered by the capture
    // armed inside the handler.
    test::OnModal<QMessageBox>([](QMessageBox* box) {
      if (box->button(QMessageBox::Save)) {
        test::AnswerMessage(nullptr);  // then "Sql File ... Saved"
        box->button(QMessageBox::Save)->click();
      }
    });
    QVERIFY(form->close());
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("select 1"));

    auto loaded = NewForm();
    // Text just loaded counts as saved, so this window closes without asking.
    loaded->LoadFile(file);
    QVERIFY(loaded->close());
  }

  void aDoubleClickShowsTheWholeValue() {
    auto form = NewForm();
    Run(*form, "select note, data from orders order by id");
    QString text;
    QString caption;
    test::OnModal<TTextViewerForm>([&](TTextViewerForm* window) {
      caption = window->windowTitle();
      text = window->Memo()->toPlainText();
      window->close();
    });
    // Opens the cell's full value in a modal "Text" window; the two-line note keeps its line
    // break.
    form->Grid()->ShowCellText(form->ResultModel()->index(0, 0));
    QCOMPARE(caption, QString("Text"));
    QCOMPARE(text, QString("first line\nsecond line"));
    test::OnModal<TTextViewerForm>([&](TTextViewerForm* window) {
      text = window->Memo()->toPlainText();
      window->close();
    });
    // The blob is shown as hex text.
    form->Grid()->ShowCellText(form->ResultModel()->index(0, 1));
    QCOMPARE(text, QString("CAFE"));
  }

  void saveAndLoadKeepTheRecentFiles() {
    auto form = NewForm();
    const QString first = QString::fromStdString(folders.Path("first.sql"));
    const QString second = QString::fromStdString(folders.Path("second.sql"));
    form->SetSqlText("select 1;");
    form->SaveFile(first);
    form->SetSqlText("select 2;");
    form->SaveFile(second);
    form->LoadFile(first);
    QCOMPARE(form->SqlText(), QString("select 1;"));
    // The list holds the files most recently used first: loading first.sql put it ahead of
    // second.sql.
    QCOMPARE(TSqlMruList(*store).Items(), (std::vector<std::string>{first.toStdString(), second.toStdString()}));
    QVERIFY_THROWS_EXCEPTION(std::exception, form->LoadFile(QString::fromStdString(folders.Path("missing.sql"))));
    // A file that is not UTF-8 is refused; the editor keeps its text.
    const QString latin1 = QString::fromStdString(folders.Dir().Write("latin1.sql", "insert into t values ('caf\xe9');"));
    QVERIFY_THROWS_EXCEPTION(std::exception, form->LoadFile(latin1));
    QCOMPARE(form->SqlText(), QString("select 1;"));
  }

  void theFileWindowShowsAFileHighlightedByItsExtension() {
    const QString path = QString::fromStdString(folders.Dir().Write("feed.XML", "<orders><order id=\"1\"/></orders>\n"));
    TFileViewerForm form(path);
    QCOMPARE(form.windowTitle(), path);
    QCOMPARE(form.size(), QSize(624, 442));
    // The extension ".XML" in capitals still picks the XML lexer.
    QVERIFY(qobject_cast<QsciLexerXML*>(form.Editor()->lexer()));
    QCOMPARE(form.Editor()->text(), QString("<orders><order id=\"1\"/></orders>\n"));
    QVERIFY(!form.Editor()->isReadOnly());

    const QString notes = QString::fromStdString(folders.Dir().Write("notes.txt", "plain"));
    TFileViewerForm plain(notes);
    // A .txt file gets no lexer at all.
    QVERIFY(!plain.Editor()->lexer());
  }

  void theMainWindowOpensQueryWindowsAndTableData() {
    TSqlWindows sqlWindows(*factory, *store);
    TMainFormContext context{*factory, *store, TConfigSettings(), folders.Path("config.ini"), folders.Path("exception.log")};
    context.seams.sqlWindows = &sqlWindows;
    TMainForm form(context);
    form.show();
    // The object tree is filled after the window shows, so the test waits for its top-level item.
    QTRY_COMPARE(form.ObjectView().Tree()->topLevelItemCount(), 1);
    TMDIFormManager& children = form.Children();

    form.NewQuery();
    // Tab titles begin with a space before the window name.
    QCOMPARE(children.Pager()->tabText(0), QString(" Query"));
    QVERIFY(qobject_cast<TSqlForm*>(children.Child(0)->widget()));

    const QString file = QString::fromStdString(folders.Dir().Write("report.sql", "select * from orders;"));
    test::ChooseInFileDialog(file);
    form.OpenSqlFile();
    QCOMPARE(children.Count(), 2);
    QCOMPARE(children.Pager()->tabText(1), QString(" report.sql"));
    QCOMPARE(qobject_cast<TSqlForm*>(children.Child(1)->widget())->SqlText(), QString("select * from orders;"));

    QTreeWidget* tree = form.ObjectView().Tree();
    // A folder node is neither a table nor a view, so no window opens and a message says so.
    tree->setCurrentItem(test::Node(tree, "Views"));
    QString message;
    test::AnswerMessage(&message);
    form.findChild<QAction*>("actViewTableData")->trigger();
    QCOMPARE(message, QString("Please select a table or view."));
    QCOMPARE(children.Count(), 2);

    tree->setCurrentItem(test::Node(tree, "Views", "big_orders"));
    form.findChild<QAction*>("actViewTableData")->trigger();
    QCOMPARE(children.Count(), 3);
    // The data window runs a select on the bracketed view name; big_orders holds 2 rows.
    QCOMPARE(children.Pager()->tabText(2), QString(" select * from [big_orders]"));
    auto* data = qobject_cast<TSqlForm*>(children.Child(2)->widget());
    QTRY_VERIFY(data->GridShown());
    QCOMPARE(data->ResultModel()->rowCount(), 2);

    // A long statement still running when the user logs off ends with its window. (The
    // thousand rows before it tell when it has begun.)
    auto* busy = qobject_cast<TSqlForm*>(children.Child(0)->widget());
    busy->SetSqlText("insert into orders (customer) with recursive c(x) as (select 1 union all select x + 1 from c "
                     "where x < 1000) select 'c' || x from c;\n" + QString(kEndlessCount));
    busy->RunSql();
    QTRY_COMPARE(busy->Memo()->toPlainText(), QString("Executing... 1000 Affected"));
    form.Logoff();
    QTRY_COMPARE(children.Count(), 0);
  }
};

QTEST_MAIN(SqlWindowsTest)
#include "test_sql_windows.moc"
