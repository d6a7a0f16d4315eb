// The source pages of the import wizard as a user meets them: the XML source page on a 1 To 1
// wizard (its controls, the element tree, the preview, the stored session that does not fit
// the file, the way on to the destination page), the folder page of an N To 1 wizard that
// hands its first file to the source page, and the URL page downloading from a server on
// 127.0.0.1.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include <Qsci/qsciscintilla.h>

#include "LocalHttpServer.h"
#include "SessionFixture.h"
#include "UiTestSupport.h"
#include "session/FolderChoiceOptions.h"
#include "ui/source/OpenUrlDlg.h"
#include "ui/widgets/FileEdit.h"
#include "ui/widgets/FolderEdit.h"
#include "ui/wizard/ConvertWizard.h"
#include "ui/wizard/WizardDlg.h"
#include "ui/wizard/WizardPages.h"
#include "wizard/SetControllers.h"
#include "wizard/ViewConfiguration.h"
#include "wizard/WizardFlow.h"
#include "wizard/XmlSourceView.h"

using namespace pentra;

namespace {

// Three orders, each with a customer and two line elements under lines, so reading on order yields
// 3 rows and recording on lines/line yields 3 × 2 = 6 rows, the counts the tests expect.
const char* const kOrders =
    "<orders>"
    "<order id=\"1\"><customer>Ann</customer><lines><line><sku>A</sku></line><line><sku>B</sku></line></lines></order>"
    "<order id=\"2\"><customer>Bob</customer><lines><line><sku>C</sku></line><line><sku>D</sku></line></lines></order>"
    "<order id=\"3\"><customer>Cy</customer><lines><line><sku>E</sku></line><line><sku>F</sku></line></lines></order>"
    "</orders>";

using test::Find;
using test::Items;

// The user types the file name and leaves the box.
void TypeFile(QWidget* page, const std::string& path) {
  auto* box = Find<TFileEdit>(page, "edtDataFile");
  box->Edit()->setText(QString::fromStdString(path));
  // setText alone does not emit editingFinished (Qt sends it on Return or focus loss), so the
  // signal is emitted by hand to make the page take the typed path as if the user had left the
  // box.
  emit box->Edit()->editingFinished();
}

// Searches every level of the tree (MatchRecursive) for an item whose first-column text matches
// exactly; gives the first hit, or nullptr when nothing matches, so callers must check before use.
QTreeWidgetItem* NodeNamed(QTreeWidget* tree, const QString& text) {
  const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.first();
}

}  // namespace

class SourcePagesTest : public QObject {
  Q_OBJECT

  test::TUserFolders folders;
  // Rebuilt in init and dropped in cleanup, so each test gets a fresh fixture with its own files
  // and factory.
  std::unique_ptr<testing::SessionFixture> fixture;

  // An empty store string keeps the store type that the type key gave; any other value overrides
  // it, as "Url" does for the download page.
  std::unique_ptr<TConvertWizard> NewWizard(const char* key, const char* store = "File") {
    TConvertTypeOptions type = TConvertTypeOptions::CreateFromTypeKey(key);
    if (*store) type.SourceStoreType = store;
    return NewConvertWizard(*fixture->factory, type, {}, nullptr);
  }
  static TXmlSourceView& SourceView(TConvertWizard& wizard) {
    // The reference dynamic_cast throws std::bad_cast when the source view is not an XML view, so
    // a wrong wizard type fails the test at once rather than reading garbage.
    return dynamic_cast<TXmlSourceView&>(*wizard.Configuration().SourceSet().SourceController()->View());
  }
  // The file is read in the background, so any check of the tree, labels or grid must come after
  // this; it polls for up to 20 s.
  static void WaitRead(TConvertWizard& wizard) { QTRY_VERIFY_WITH_TIMEOUT(!SourceView(wizard).Loading(), 20000); }

private slots:
  // Runs once before any test, so every wizard built later can find its page classes.
  void initTestCase() { RegisterWizardClasses(); }
  void init() { fixture = std::make_unique<testing::SessionFixture>(); }
  void cleanup() { fixture.reset(); }

  void theSourcePageHasItsControls() {
    auto wizard = NewWizard("XmlToTable");
    QVERIFY(wizard->StartNew());
    QWidget* page = wizard->Page(0);
    QCOMPARE(page->windowTitle(), QString("Source"));
    // The first page of a wizard has nothing to go back to, so Back is hidden there.
    QVERIFY(qobject_cast<TWizardDlg*>(page)->BackButton()->isHidden());
    QCOMPARE(Find<QLabel>(page, "lblDataFile")->text(), QString("Open an &XML file"));
    QCOMPARE(Items(Find<QComboBox>(page, "cbbShowAs")), QStringList({"Struct", "File"}));
    QCOMPARE(Find<QComboBox>(page, "cbbSubLevel")->currentText(), QString("1"));
    QCOMPARE(Find<QComboBox>(page, "cbbSubLevel")->count(), 10);
    // Before any file is read there is nothing to record on, so the list holds only the blank
    // entry.
    QCOMPARE(Items(Find<QComboBox>(page, "cbbRecordOn")), QStringList({""}));
    QVERIFY(!Find<QTreeWidget>(page, "tvNodes")->isHidden());
    QVERIFY(Find<QsciScintilla>(page, "edtFileContent")->isHidden());
    QVERIFY(Find<QsciScintilla>(page, "edtFileContent")->isReadOnly());
    QVERIFY(Find<TFileEdit>(page, "edtDataFile")->isEnabled());
    // The keyboard starts in the file box, where a new user types the path.
    QCOMPARE(page->focusWidget(), Find<TFileEdit>(page, "edtDataFile")->Edit());

    // The capture is armed before the click because the message box appears while Next is handled;
    // the page must stay visible afterwards.
    QString message;
    test::AnswerMessage(&message);
    qobject_cast<TWizardDlg*>(page)->NextButton()->click();
    QTRY_COMPARE(message, QString("Please select data file."));
    QVERIFY(page->isVisible());
  }

  void choosingTheFileShowsTheOrdersAtOnce() {
    auto wizard = NewWizard("XmlToTable");
    wizard->StartNew();
    QWidget* page = wizard->Page(0);
    TypeFile(page, fixture->dir.Write("orders.xml", kOrders));
    WaitRead(*wizard);
    auto* tree = Find<QTreeWidget>(page, "tvNodes");
    QCOMPARE(tree->topLevelItem(0)->text(0), QString("<orders>"));
    QVERIFY(tree->topLevelItem(0)->isExpanded());
    // The first element that repeats is chosen without user action, so <order> is current and its
    // path starts the data item.
    QCOMPARE(tree->currentItem()->text(0), QString("<order>"));
    QCOMPARE(Find<QLabel>(page, "lblValueNode")->text(), QString("<order>"));
    // One row for each of the three order elements.
    QCOMPARE(Find<QLabel>(page, "lblRows")->text(), QString("3 Rows"));
    auto* grid = Find<QTableWidget>(page, "grdSheet");
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), QString("customer"));
    QCOMPARE(grid->item(2, 1)->text(), QString("Cy"));
    // The wizard's source options follow the page.
    const TSourceOptions& source = wizard->Session().SourceSet().SourceOptions();
    QCOMPARE(QString::fromStdString(source.GetSourceParam("datafile")), QString::fromStdString(fixture->dir.Path("orders.xml")));
    // The data item is the path from the root down to the chosen element, its steps joined by "|".
    QCOMPARE(QString::fromStdString(dynamic_cast<const TXmlSourceOptions&>(source).DataItem()), QString("<orders>|<order>"));

    // "Record On" offers the repeated lines once the sublevel reaches them.
    Find<QComboBox>(page, "cbbSubLevel")->setCurrentIndex(1);
    auto* recordOn = Find<QComboBox>(page, "cbbRecordOn");
    QCOMPARE(Items(recordOn), QStringList({"", "lines/line"}));
    recordOn->setCurrentIndex(1);
    // Recording on each line instead of each order gives 3 orders × 2 lines = 6 rows.
    QCOMPARE(Find<QLabel>(page, "lblRows")->text(), QString("6 Rows"));
    QCOMPARE(QString::fromStdString(dynamic_cast<const TXmlSourceOptions&>(source).RecordOn), QString("lines/line"));

    // "Show As" File shows the file's text instead of the tree.
    Find<QComboBox>(page, "cbbShowAs")->setCurrentIndex(1);
    QVERIFY(tree->isHidden());
    auto* text = Find<QsciScintilla>(page, "edtFileContent");
    QVERIFY(!text->isHidden());
    QVERIFY(text->text().contains("<customer>Cy</customer>"));

    // Next goes on to the destination page.
    const int dest = wizard->Flow().Plan().IndexOf(TWizardPageKind::SetTable);
    QString message;
    if (!wizard->Page(dest)) test::AnswerMessage(&message);
    qobject_cast<TWizardDlg*>(page)->NextButton()->click();
    if (wizard->Page(dest))
      QTRY_VERIFY(wizard->Page(dest)->isVisible());
    else
      QTRY_VERIFY(message.contains("\"Target\" is not part of this version"));
  }

  void openingANodeFetchesItsChildren() {
    auto wizard = NewWizard("XmlToTable");
    wizard->StartNew();
    QWidget* page = wizard->Page(0);
    TypeFile(page, fixture->dir.Write("doc.xml", "<doc><header><title>T</title></header>"
                                                 "<items><item><name>x</name></item><item><name>y</name></item></items></doc>"));
    WaitRead(*wizard);
    auto* tree = Find<QTreeWidget>(page, "tvNodes");
    // the element that repeats is preselected, the nodes along its path opened
    QTreeWidgetItem* item = tree->currentItem();
    QCOMPARE(item->text(0), QString("<item>"));
    QCOMPARE(Find<QLabel>(page, "lblRows")->text(), QString("2 Rows"));
    // a node off that path fetches its children when it is opened
    QTreeWidgetItem* header = NodeNamed(tree, "<header>");
    // <header> lies off the path to the repeated <item>, so its children are not read until it is
    // opened.
    QVERIFY(header && header->childCount() == 0);
    header->setExpanded(true);
    QCOMPARE(header->childCount(), 1);
    // Opening a node also makes it current; setting <item> back restores its 2-row preview.
    QCOMPARE(tree->currentItem(), header);
    tree->setCurrentItem(item);
    QCOMPARE(Find<QLabel>(page, "lblRows")->text(), QString("2 Rows"));
  }

  void aStoredPathThatTheFileLacksIsTold() {
    auto session = fixture->NewBooksSession();
    dynamic_cast<TXmlSourceOptions&>(session->SourceSet().SourceOptions()).SetDataItem("<catalog>|<book>|<isbn>");
    const std::string file = fixture->dir.Path("books.xif");
    session->SaveToFile(file);
    TConvertTypeOptions type = TConvertTypeOptions::CreateFromTypeKey("XmlToTable");
    // Takes the store type from the saved session file, so the wizard matches the stored session
    // before it is opened.
    type.LoadSourceStoreType(file);
    auto wizard = NewConvertWizard(*fixture->factory, type, {}, nullptr);
    QString message;
    test::AnswerMessage(&message);
    wizard->OpenSession(QString::fromStdString(file));
    // The stored path names an element the books file does not contain; the wizard says so, yet
    // keeps the stored record path as it was.
    QTRY_COMPARE_WITH_TIMEOUT(message, QString("Node: \"<isbn>\" does not exist."), 20000);
    QCOMPARE(QString::fromStdString(SourceView(*wizard).RecordPath()), QString("<catalog>|<book>|<isbn>"));
  }

  void theFolderPageHandsItsFirstFileToTheSourcePage() {
    // b.xml is written before a.xml, and notes.txt falls outside the *.xml filter; the page must
    // still count 2 files and pick a.xml first.
    fixture->dir.Write("in/b.xml", kOrders);
    fixture->dir.Write("in/a.xml", kOrders);
    fixture->dir.Write("in/notes.txt", "x");
    auto wizard = NewWizard("XmlSetToTable", "");
    QVERIFY(wizard->StartNew());
    QWidget* folder = wizard->Page(0);
    QCOMPARE(Items(Find<QComboBox>(folder, "cbbFilter")), QStringList({"*.xml", "*.*"}));
    // The label reads "Files:" with no folder, "Files :" once a folder is typed, and gets the
    // count only after Preview.
    QCOMPARE(Find<QLabel>(folder, "lblFileCount")->text(), QString("Files:"));
    QVERIFY(!Find<QCheckBox>(folder, "chkWithoutExt")->isEnabled());
    QVERIFY(!Find<TFolderEdit>(folder, "edtMoveToFolder")->isEnabled());
    // The move-to folder box and its label are enabled only while "Move Files" is checked; it is
    // unchecked again so the rest of the test runs without moving files.
    Find<QCheckBox>(folder, "chkMoveFiles")->setChecked(true);
    QVERIFY(Find<TFolderEdit>(folder, "edtMoveToFolder")->isEnabled());
    QVERIFY(Find<QLabel>(folder, "lblMoveToFolder")->isEnabled());
    Find<QCheckBox>(folder, "chkMoveFiles")->setChecked(false);

    QString message;
    test::AnswerMessage(&message);
    qobject_cast<TWizardDlg*>(folder)->NextButton()->click();
    QTRY_COMPARE(message, QString("Please select data folder."));

    Find<TFolderEdit>(folder, "edtDataFolder")->Edit()->setText(QString::fromStdString(fixture->dir.Path("in")));
    QCOMPARE(Find<QLabel>(folder, "lblFileCount")->text(), QString("Files :"));
    Find<QPushButton>(folder, "btnPreview")->click();
    QTRY_COMPARE(Find<QLabel>(folder, "lblFileCount")->text(), QString("Files : 2"));
    QCOMPARE(Find<QLabel>(folder, "lblFirstFile")->text(), QString::fromStdString("First File : " + fixture->dir.Path("in/a.xml")));

    qobject_cast<TWizardDlg*>(folder)->NextButton()->click();
    QWidget* first = wizard->Page(1);
    QTRY_VERIFY(first->isVisible());
    QCOMPARE(first->windowTitle(), QString("Source Config"));
    auto* box = Find<TFileEdit>(first, "edtDataFile");
    // On the folder wizard the file comes from the folder page, so the file box is disabled and
    // holds the first file found.
    QVERIFY(!box->isEnabled());
    QCOMPARE(box->FileName(), QString::fromStdString(fixture->dir.Path("in/a.xml")));
    WaitRead(*wizard);
    QCOMPARE(Find<QTreeWidget>(first, "tvNodes")->currentItem()->text(0), QString("<order>"));
  }

  void theUrlPageDownloadsAndGoesOnToTheSourcePage() {
    test::LocalHttpServer server;
    // The local server answers this path with the orders document and a 200 status.
    server.Route("/orders.xml", [](int s) { test::LocalHttpServer::Reply(s, "200 OK", kOrders); });
    auto wizard = NewWizard("XmlToTable", "Url");
    QVERIFY(wizard->StartNew());
    auto* page = qobject_cast<TOpenUrlDlg*>(wizard->Page(0));
    QVERIFY(page);
    QVERIFY(page->BackButton()->isHidden());
    QVERIFY(!Find<QPushButton>(page, "btnStopSave")->isEnabled());
    QCOMPARE(Find<QPushButton>(page, "btnStopSave")->toolTip(), QString("Stop Save"));
    QCOMPARE(page->focusWidget(), Find<QLineEdit>(page, "edtUrl"));
    // The default download folder is a subfolder of the user's documents folder.
    const std::string documents = folders.Path("documents") + "/Pentravisor";
    QVERIFY(Find<QLabel>(page, "lblDownloadFolder")->text().contains(QString::fromStdString(documents)));
    Find<QLineEdit>(page, "edtUrl")->setText(QString::fromStdString(server.Url("/orders.xml")));
    // The save-to name takes the last URL segment: /orders.xml becomes <download
    // folder>/orders.xml.
    const QString target = Find<QLineEdit>(page, "edtSaveToFileName")->text();
    QCOMPARE(target, QString::fromStdString(documents + "/orders.xml"));

    // "Next" without "Save File": the file is downloaded first, then the page goes on.
    page->NextButton()->click();
    // Next first downloads (up to 20 s) and only then moves on; the bar full and "100 %" show the
    // whole file arrived.
    QTRY_COMPARE_WITH_TIMEOUT(Find<QLabel>(page, "lblMessage")->text(), QString("Download Complete."), 20000);
    QCOMPARE(Find<QProgressBar>(page, "pgSaveFile")->value(), Find<QProgressBar>(page, "pgSaveFile")->maximum());
    QCOMPARE(Find<QLabel>(page, "lblPercent")->text(), QString("100 %"));

    QWidget* source = wizard->Page(1);
    QTRY_VERIFY(source->isVisible());
    // Unlike the first page, the source page after the download offers Back.
    QVERIFY(!qobject_cast<TWizardDlg*>(source)->BackButton()->isHidden());
    WaitRead(*wizard);
    QCOMPARE(Find<QLabel>(source, "lblRows")->text(), QString("3 Rows"));
    // The session keeps the URL the data came from as its source parameter.
    QCOMPARE(QString::fromStdString(wizard->Session().SourceSet().SourceOptions().GetSourceParam("url")),
             QString::fromStdString(server.Url("/orders.xml")));
  }
};

QTEST_MAIN(SourcePagesTest)
#include "test_source_pages.moc"
