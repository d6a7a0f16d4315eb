// The SQLite logon dialog: its modes, its messages, the recent databases and "New ".
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "UiTestSupport.h"
#include "app/RegistryStore.h"
#include "db/SqliteConnection.h"
#include "db/SqliteDBLogonOption.h"
#include "db/SqliteLogonRules.h"
#include "ui/dialogs/SqliteLogonForm.h"
#include "ui/widgets/FileEdit.h"

using namespace pentra;

// Checks TSqliteLogonForm in each use mode against a fresh INI registry store, a reset
// TSqliteDBLogonOption and a closed TSqliteConnection, which the form gets by reference. Form
// builds the dialog for a mode and a destination flag; Connect is called directly or through
// Enter, and its outcome is read from the status label and its colour, message boxes, the
// connection and the recent list in the store. The metatype declaration lets TFormUseMode be a
// column of the data-driven mode test.
Q_DECLARE_METATYPE(pentra::TFormUseMode)

class LogonFormTest : public QObject {
  Q_OBJECT

  test::TUserFolders folders;
  // Each test's store file gets a random number in its name, so recent lists written by one test
  // normally stay out of the next.
  std::unique_ptr<TIniRegistryStore> store;
  TSqliteDBLogonOption options;
  TSqliteConnection connection;

  // The form holds these members by reference, so tests read its effect on options, connection and
  // store directly; by default it is a single logon for the destination.
  std::unique_ptr<TSqliteLogonForm> Form(TFormUseMode mode = TFormUseMode::fumSingleLogon, bool destination = true) {
    return std::make_unique<TSqliteLogonForm>(*store, options, connection, mode, destination);
  }
  template <typename T>
  static T* Child(QWidget& form, const char* name) {
    return form.findChild<T*>(QString::fromLatin1(name));
  }
  // FileOf reads the file box's name; StatusColour reads the status label's text colour, which
  // tests compare with green and red.
  static QString FileOf(QWidget& form) { return Child<TFileEdit>(form, "edtSqliteFile")->FileName(); }
  static QColor StatusColour(QWidget& form) { return Child<QLabel>(form, "lblConnect")->palette().color(QPalette::WindowText); }

private slots:
  // Resetting the options and closing the connection keep one test's choices and connection out of
  // the next.
  void init() {
    store = std::make_unique<TIniRegistryStore>(folders.Path("registry-" + std::to_string(std::rand()) + ".ini"));
    options = TSqliteDBLogonOption();
    connection.Close();
  }

  // Only config mode shows "Test Connection" and an empty status; only single logon sets a
  // caption; switch mode hides the connect button, help and status.
  void modesGiveCaptionButtonAndStatus_data() {
    QTest::addColumn<TFormUseMode>("mode");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("shown");
    QTest::newRow("config") << TFormUseMode::fumConfig << "" << "Test Connection" << "" << true;
    QTest::newRow("single") << TFormUseMode::fumSingleLogon << "Logon - Pentravisor" << "Connect" << "Not Connected." << true;
    QTest::newRow("multi") << TFormUseMode::fumMultiLogon << "" << "Connect" << "Not Connected." << true;
    QTest::newRow("switch") << TFormUseMode::fumSwitchLogon << "" << "Connect" << "Not Connected." << false;
  }
  // Every mode starts with Unicode checked and the password hidden.
  void modesGiveCaptionButtonAndStatus() {
    QFETCH(TFormUseMode, mode);
    QFETCH(QString, caption);
    QFETCH(QString, button);
    QFETCH(QString, status);
    QFETCH(bool, shown);
    auto form = Form(mode);
    form->show();
    QCOMPARE(form->windowTitle(), caption);
    QCOMPARE(Child<QPushButton>(*form, "btnConnect")->text(), button);
    QCOMPARE(Child<QLabel>(*form, "lblConnect")->text(), status);
    QCOMPARE(Child<QPushButton>(*form, "btnConnect")->isVisible(), shown);
    QCOMPARE(Child<QPushButton>(*form, "btnHelp")->isVisible(), shown);
    QCOMPARE(Child<QLabel>(*form, "lblConnect")->isVisible(), shown);
    QVERIFY(Child<QCheckBox>(*form, "chkUseUnicode")->isChecked());
    QCOMPARE(Child<QLineEdit>(*form, "edtPassword")->echoMode(), QLineEdit::Password);
  }

  // Only a form for the destination shows the "New " button.
  void newIsOfferedForTheDestinationOnly() {
    auto destination = Form(TFormUseMode::fumSingleLogon, true);
    destination->show();
    QVERIFY(Child<QPushButton>(*destination, "btnNew")->isVisible());
    QCOMPARE(Child<QPushButton>(*destination, "btnNew")->text(), QString("New "));
    auto other = Form(TFormUseMode::fumSingleLogon, false);
    other->show();
    QVERIFY(!Child<QPushButton>(*other, "btnNew")->isVisible());
  }

  // With no file name Connect fails with a message and the status keeps "Not Connected.".
  void anEmptyFileNameIsRefused() {
    auto form = Form();
    form->show();
    QString text;
    test::AnswerMessage(&text);
    QVERIFY(!form->Connect());
    QCOMPARE(text, QString("Please input Sqlite file name."));
    QCOMPARE(Child<QLabel>(*form, "lblConnect")->text(), QString("Not Connected."));
  }

  // The spaces around the name are trimmed and the missing file is created and connected; the
  // status turns green (0, 128, 0), the dialog is accepted and the file becomes the only recent
  // entry.
  void aMissingFileIsCreatedConnectedInGreenAndListedAsRecent() {
    const QString file = QString::fromStdString(folders.Path("fresh.db"));
    auto form = Form();
    form->show();
    Child<TFileEdit>(*form, "edtSqliteFile")->SetFileName("  " + file + " ");
    QVERIFY(form->Connect());
    QVERIFY(connection.Connected());
    QCOMPARE(Child<QLabel>(*form, "lblConnect")->text(), QString("Connected."));
    QCOMPARE(StatusColour(*form), QColor(0, 128, 0));
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QCOMPARE(ListRecentLogons(*store, options.GetRegistryListKey()), std::vector<std::string>{file.toStdString()});

    // The next dialog starts on the database used last.
    connection.Close();
    // Options are reset so the second form's file comes from the recent list in the store, not
    // from the first form's options.
    options = TSqliteDBLogonOption();
    auto again = Form();
    QCOMPARE(Child<QComboBox>(*again, "cbbRecentDatabases")->currentText(), file);
    QCOMPARE(FileOf(*again), file);
  }

  // A new user's first dialog: the keyboard starts in the file box, so a path typed at once
  // and Enter connect; once a database is listed the keyboard starts in the list.
  void theKeyboardStartsWhereTheUserWillType() {
    const QString file = QString::fromStdString(folders.Path("typed.db"));
    auto form = Form();
    form->show();
    QLineEdit* box = Child<TFileEdit>(*form, "edtSqliteFile")->Edit();
    QCOMPARE(form->focusWidget(), box);
    QTest::keyClicks(box, file);
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_VERIFY(connection.Connected());

    connection.Close();
    options = TSqliteDBLogonOption();
    auto again = Form();
    again->show();
    QCOMPARE(again->focusWidget(), Child<QComboBox>(*again, "cbbRecentDatabases"));
  }

  // A file of 600 'x' bytes is not a database, so Connect fails, the status turns red, the message
  // ends with two spaces, "Sqlite file: " and the path, and the form stays open.
  void aFileThatIsNoDatabaseCannotConnectInRedWithTheFileNamed() {
    testing::TempDir dir;
    const std::string file = dir.Write("notes.db", std::string(600, 'x'));
    auto form = Form(TFormUseMode::fumMultiLogon);
    form->show();
    Child<TFileEdit>(*form, "edtSqliteFile")->SetFileName(QString::fromStdString(file));
    QString text;
    test::AnswerMessage(&text);
    QVERIFY(!form->Connect());
    QCOMPARE(Child<QLabel>(*form, "lblConnect")->text(), QString("Cannot Connect."));
    QCOMPARE(StatusColour(*form), QColor(Qt::red));
    QVERIFY2(text.endsWith(QString::fromStdString("  Sqlite file: " + file)), qPrintable(text));
    QVERIFY(text.contains("not a database"));
    QVERIFY(form->isVisible());
  }

  // The file is a plain database, so the refusal comes from the password alone; the password is
  // trimmed before it is stored in options.
  void aPasswordSaysEncryptedDatabasesAreNotSupported() {
    const std::string file = folders.Path("plain.db");
    CreateSqliteFile(file);
    auto form = Form();
    form->show();
    Child<TFileEdit>(*form, "edtSqliteFile")->SetFileName(QString::fromStdString(file));
    Child<QLineEdit>(*form, "edtPassword")->setText(" secret ");
    QString text;
    test::AnswerMessage(&text);
    QVERIFY(!form->Connect());
    QVERIFY2(text.startsWith("Encrypted databases are not supported"), qPrintable(text));
    QCOMPARE(options.Password, std::string("secret"));
  }

  // Each database is saved with its own path as key, a.db with Unicode on and b.db with it off;
  // activating b.db loads its file and options into the form.
  void choosingARecentDatabaseShowsItsOptions() {
    for (const char* name : {"a.db", "b.db"}) {
      TSqliteDBLogonOption saved;
      saved.Database = folders.Path(name);
      saved.UseUnicode = std::string(name) == "a.db" ? "True" : "False";
      saved.SaveToRegistry(*store, saved.Database);
    }
    auto form = Form();
    auto* recent = Child<QComboBox>(*form, "cbbRecentDatabases");
    QCOMPARE(recent->count(), 2);
    recent->setCurrentIndex(recent->findText(QString::fromStdString(folders.Path("b.db"))));
    // QComboBox emits textActivated only for user choices, not for setCurrentIndex, so the test
    // emits it itself.
    emit recent->textActivated(recent->currentText());
    QCOMPARE(FileOf(*form), QString::fromStdString(folders.Path("b.db")));
    QVERIFY(!Child<QCheckBox>(*form, "chkUseUnicode")->isChecked());
  }

  // ChooseInFileDialog checks the save dialog's title, mode, suffix and filter and answers it with
  // file; NewDatabase then writes an empty SQLite file and puts its path in the file box, leaving
  // the form's connection closed.
  void newCreatesAnEmptyDatabaseThroughASaveDialog() {
    const QString file = QString::fromStdString(folders.Path("made.db"));
    auto form = Form();
    form->show();
    test::ChooseInFileDialog(file, [](QFileDialog* dialog) {
      QCOMPARE(dialog->windowTitle(), QString("New SQLite File"));
      QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
      QCOMPARE(dialog->defaultSuffix(), QString("db"));
      QCOMPARE(dialog->nameFilters(), QStringList{"SQLite DB Files (*.db *.db3 *.sqlite)"});
    });
    form->NewDatabase();
    QCOMPARE(FileOf(*form), file);
    QVERIFY(QFileInfo::exists(file));
    TSqliteConnection made;
    made.SetDatabase(file.toStdString());
    made.Open();  // an SQLite database
    QVERIFY(!connection.Connected());
  }

  // Help opens the local logon page through the replaced opener, and the file it names exists.
  void helpOpensTheLogonPage() {
    QUrl opened;
    auto form = Form();
    form->SetOpener([&](const QUrl& url) {
      opened = url;
      return 33;
    });
    Child<QPushButton>(*form, "btnHelp")->click();
    QVERIFY2(opened.toLocalFile().endsWith("/logon/sqlite_logon.html"), qPrintable(opened.toString()));
    QVERIFY(QFileInfo::exists(opened.toLocalFile()));
  }
};

QTEST_MAIN(LogonFormTest)
#include "test_logon_form.moc"
