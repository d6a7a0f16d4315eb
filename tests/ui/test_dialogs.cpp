// The small windows: update result, options, database information, about and the log.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "UiTestSupport.h"
#include "app/IniFile.h"
#include "app/RegistryStore.h"
#include "db/DBLogon.h"
#include "db/DefaultFieldType.h"
#include "db/SqliteDBLogonOption.h"
#include "db/SqliteLogonRules.h"
#include "db/SqliteTableCreator.h"
#include "settings/SettingsApp.h"
#include "app/ShellOpen.h"
#include "ui/common/HelpWindow.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/DBInfoDlg.h"
#include "ui/dialogs/LoadOptionDlg.h"
#include "ui/dialogs/UpdateNotifyForm.h"
#include "ui/widgets/HyperLink.h"

using namespace pentra;

// Every test can use the temporary user folders, which hold its ini, config and database files.
class DialogsTest : public QObject {
  Q_OBJECT

  test::TUserFolders folders;

  // Finds a named descendant of the form, or returns null. The tests dereference the result
  // directly, so a wrong name fails hard.
  template <typename T>
  static T* Child(QWidget& form, const char* name) {
    return form.findChild<T*>(QString::fromLatin1(name));
  }

private slots:
  // The available flag alone picks the headline and the intro text; each row's expected strings
  // follow from it.
  void updateWindowTellsWhetherANewerVersionExists_data() {
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("headline");
    QTest::addColumn<QString>("intro");
    // Latest 2.6 against current 2.5 counts as an update.
    QTest::newRow("update") << true << "Updates are available for Pentravisor, version 2.6"
                            << "Please download and install latest version from ";
    QTest::newRow("latest") << false << "This is the latest version (2.5) of Pentravisor"
                            << "You can see update news on this page: ";
  }
  void updateWindowTellsWhetherANewerVersionExists() {
    QFETCH(bool, available);
    QFETCH(QString, headline);
    QFETCH(QString, intro);
    // Settings are written to an ini file inside the test folders, so each run starts empty.
    TIniRegistryStore store(folders.Path("registry.ini"));
    TUpdateInfo info;
    info.Available = available;
    info.LatestVersion = available ? "2.6" : "2.5";
    info.CurrentVersion = "2.5";
    // Takes the update info, the window title, the page address shown in the link, and the store
    // where the reminder flag goes.
    TUpdateNotifyForm form(info, "Check Update", "https://example.invalid/pentravisor", store);
    form.show();
    QCOMPARE(form.windowTitle(), QString("Check Update"));
    QCOMPARE(Child<QLabel>(form, "lblHeadline")->text(), headline);
    QCOMPARE(Child<QLabel>(form, "lblLinkIntro")->text(), intro);
    QCOMPARE(Child<THyperLink>(form, "lnkPage")->text(), QString("https://example.invalid/pentravisor"));
    QCOMPARE(Child<QCheckBox>(form, "chkNotRemind")->text(), QString("Do not remind me again"));
    QCOMPARE(Child<QPushButton>(form, "btnClose")->text(), QString("Close"));
  }

  void updateWindowWithoutAPageShowsNoLinkAndTheBoxWritesTheReminderFlag() {
    TIniRegistryStore store(folders.Path("registry-flag.ini"));
    // An empty page address hides both the link and its intro label.
    TUpdateNotifyForm form(TUpdateInfo{false, "", "1.0"}, "Upgrade Notify", "", store);
    form.show();
    QVERIFY(!Child<THyperLink>(form, "lnkPage")->isVisible());
    QVERIFY(!Child<QLabel>(form, "lblLinkIntro")->isVisible());
    auto* box = Child<QCheckBox>(form, "chkNotRemind");
    QVERIFY(!box->isChecked());
    // Every click writes the flag immediately: "-1" when ticked and "0" when unticked.
    box->click();
    QCOMPARE(store.ReadString(TAppSettings::kKey, "NotNotifyUpdate", ""), std::string("-1"));
    box->click();
    QCOMPARE(store.ReadString(TAppSettings::kKey, "NotNotifyUpdate", ""), std::string("0"));
  }

  void aHyperlinkTurnsPurpleWhenOpenedAndExplainsAFailure() {
    // The opener's return value decides the outcome. With 2 the link shows "The specified file was
    // not found." and stays unvisited; with 33 it counts as opened.
    int result = 2;
    QUrl opened;
    THyperLink link;
    link.SetAddress("https://example.invalid/news");
    link.SetOpener([&](const QUrl& url) {
      opened = url;
      return result;
    });
    // An unvisited link is blue, underlined and shows a pointing-hand cursor.
    QCOMPARE(link.palette().color(QPalette::WindowText), QColor(Qt::blue));
    QVERIFY(link.font().underline());
    QCOMPARE(link.cursor().shape(), Qt::PointingHandCursor);
    QString text;
    test::AnswerMessage(&text);
    link.Open();
    QCOMPARE(text, QString("The specified file was not found."));
    QVERIFY(!link.Visited());
    QCOMPARE(link.palette().color(QPalette::WindowText), QColor(Qt::blue));

    result = 33;
    link.Open();
    QCOMPARE(opened, QUrl("https://example.invalid/news"));
    QVERIFY(link.Visited());
    // Once opened successfully, the link turns purple (128, 0, 128).
    QCOMPARE(link.palette().color(QPalette::WindowText), QColor(128, 0, 128));
  }

  void optionsPreselectTheCurrentTypeOrStartEmpty() {
    // The config file and the global setting both hold TEXT, which matches neither item, so the
    // box starts with empty text.
    const std::string config = folders.Dir().Write("config.ini", "[DBImport]\r\nDefaultFieldType=TEXT\r\n");
    SetDefaultFieldTypeSetting("TEXT");  // a type outside the two items
    {
      const TSqliteTableCreator creator;
      TLoadOptionDlg dialog(creator, config);
      auto* box = Child<QComboBox>(dialog, "cbbDefaultFieldType");
      QCOMPARE(dialog.windowTitle(), QString("Options"));
      QCOMPARE(box->count(), 2);
      QCOMPARE(box->itemText(0), QString("varchar(255)"));
      QCOMPARE(box->itemText(1), QString("clob"));
      QCOMPARE(box->currentText(), QString());
      // The block ends the dialog and creator before the file and the setting are read back.
      dialog.accept();  // OK without typing: the override is removed
    }
    QCOMPARE(TIniFile(config).ReadString("DBImport", "DefaultFieldType"), std::string());
    QCOMPARE(DefaultFieldTypeSetting(), std::string());

    // Setting CLOB preselects the item clob, so the match ignores letter case.
    SetDefaultFieldTypeSetting("CLOB");
    const TSqliteTableCreator creator;
    TLoadOptionDlg dialog(creator, config);
    auto* box = Child<QComboBox>(dialog, "cbbDefaultFieldType");
    QCOMPARE(box->currentText(), QString("clob"));
    box->setEditText("varchar(40)");
    dialog.reject();  // Cancel changes nothing
    QCOMPARE(DefaultFieldTypeSetting(), std::string("CLOB"));
    // A second dialog, where typed text that is not a listed item is written to the config on OK.
    TLoadOptionDlg typed(creator, config);
    Child<QComboBox>(typed, "cbbDefaultFieldType")->setEditText("varchar(40)");
    typed.accept();
    QCOMPARE(TIniFile(config).ReadString("DBImport", "DefaultFieldType"), std::string("varchar(40)"));
    // Clears the global setting so later tests do not inherit it.
    SetDefaultFieldTypeSetting("");
  }

  void databaseInformationListsTheTargetAndCopiesIt() {
    const std::string file = folders.Path("info.db");
    // The logon goes through command-line arguments naming a real SQLite file, so the dialog has a
    // live target to describe.
    CreateSqliteFile(file);
    TDBLogon logon("Sqlite", std::make_unique<TSqliteDBLogonOption>());
    logon.LogonFromCommandLine({{"sqlite_database", file}});
    TDBInfoDlg dialog(nullptr, &logon);
    QCOMPARE(dialog.windowTitle(), QString("Database Information"));
    const QString text = Child<QPlainTextEdit>(dialog, "memInfo")->toPlainText();
    QVERIFY(text.startsWith("[Target DB]\nDB Type: Sqlite\nVersion: 3."));
    Child<QPushButton>(dialog, "btnCopy")->click();
    // Copy puts the whole information text on the clipboard.
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
  }

  // Without a web browser the help pages show in the program's own window, whose links
  // stay in it; a browser that opens them leaves the window closed.
  void helpOpensInItsOwnWindowWhenNoBrowserTakesIt() {
    QWidget owner;
    QList<QUrl> opened;
    // With no association the help falls back to its own window, but the opener is still tried
    // first: opened has 1 entry.
    int result = kShellNoAssociation;
    const TShellOpener opener = [&](const QUrl& url) {
      opened << url;
      return result;
    };
    ShowHelp(&owner, opener, "index.html");
    auto* window = owner.findChild<THelpWindow*>();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QString("Pentravisor Help"));
    QVERIFY(window->Browser()->toPlainText().contains("Getting started"));
    QCOMPARE(opened.size(), 1);

    // A link followed inside the window stays in the window and adds history, so Back becomes
    // available.
    window->Browser()->setSource(window->Browser()->source().resolved(QUrl("getting-started.html")));
    QVERIFY(window->Browser()->source().toString().endsWith("getting-started.html"));
    QVERIFY(window->Browser()->isBackwardAvailable());
    ShowHelp(&owner, opener, "index.html");  // the same window again, at the contents
    QCOMPARE(owner.findChildren<THelpWindow*>().size(), 1);
    QVERIFY(window->Browser()->source().toString().endsWith("index.html"));
    window->close();
    // Polled because the window leaves the owner's children only after its close has been
    // processed.
    QTRY_COMPARE(owner.findChildren<THelpWindow*>().size(), 0);

    // On success no window is made; opened reaches 3, one entry for each ShowHelp call.
    result = kShellOpenSucceeded;
    ShowHelp(&owner, opener, "index.html");
    QCOMPARE(owner.findChildren<THelpWindow*>().size(), 0);
    QCOMPARE(opened.size(), 3);
  }

  void aboutNamesTheProductAndItsLibraries() {
    TAboutBox about;
    QCOMPARE(about.windowTitle(), QString("About Pentravisor"));
    QCOMPARE(Child<QLabel>(about, "lblProductName")->text(), QString("Pentravisor"));
    // PENTRA_VERSION is joined to the literal at compile time.
    QVERIFY(Child<QLabel>(about, "lblVersion")->text().startsWith("Version " PENTRA_VERSION));
    auto* grid = Child<QTableWidget>(about, "grdLibraries");
    QStringList names;
    for (int row = 0; row < grid->rowCount(); ++row) names << grid->item(row, 0)->text();
    QCOMPARE(names, (QStringList{"Qt", "SQLite", "libcurl", "OpenSSL", "PCRE2"}));
    // The Qt row's version column matches the Qt version the program is running with.
    QCOMPARE(grid->item(0, 1)->text(), QString(qVersion()));
  }
};

QTEST_MAIN(DialogsTest)
#include "test_dialogs.moc"
