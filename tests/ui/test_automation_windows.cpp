// The batch-file dialog and the task windows as a user meets them: the logon panels, the
// files preset from a session file, the checks, the written script (run for real once),
// and the task list and new-task wizard over a stand-in crontab that keeps every other
// line of the user's crontab as it was.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>
#include <QtTest>

#include <filesystem>

#include "FakeCrontab.h"
#include "SessionFixture.h"
#include "UiTestSupport.h"
#include "app/CronProcess.h"
#include "app/IniFile.h"
#include "automation/BatchFileDialogModel.h"
#include "automation/BatchScript.h"
#include "automation/TaskScheduler.h"
#include "db/SqliteDBLogonOption.h"
#include "program/CoreClasses.h"
#include "ui/automation/AutomationWindows.h"
#include "ui/automation/BatchFileDlg.h"
#include "ui/automation/NewTaskWizard.h"
#include "ui/dialogs/SaveSessionDlg.h"
#include "ui/widgets/FileEdit.h"

using namespace pentra;

namespace {

// Monday, 6 May 2024, noon: the clock of the task windows here.
const TLocalTime kNow{2024, 5, 6, 12, 0};

using test::Find;

// Find stops the test when the control is missing, so a missing field is never read as an empty
// path.
QString FieldText(QWidget* window, const char* name) { return Find<TFileEdit>(window, name)->FileName(); }

// Returns the first column of the first row, or -1 when no row comes back; the read-only open
// cannot create a missing file.
int Count(const std::string& database, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
  const int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return count;
}

// Every text the window shows.
QStringList ShownTexts(QWidget* window) {
  // The title, labels and line edits are gathered so that one loop can check that no visible text
  // holds the password.
  QStringList texts{window->windowTitle()};
  for (auto* label : window->findChildren<QLabel*>()) texts << label->text();
  for (auto* edit : window->findChildren<QLineEdit*>()) texts << edit->text();
  return texts;
}

}  // namespace

// folders redirects the XDG folders for the object's whole life, while init gives each test a
// fresh temporary folder, fake crontab and SQLite logon.
class AutomationWindowsTest : public QObject {
  Q_OBJECT

  test::TUserFolders folders;
  std::unique_ptr<testing::TempDir> dir;
  std::unique_ptr<testing::FakeCrontab> crontab;
  TSqliteDBLogonOption logon;
  std::unique_ptr<TLogonBatchFileCreator> creator;
  QStringList shownFiles;

  // The clock is pinned to kNow and the proc folder to the temporary one, so next-run texts and
  // the cron-running check are the same on every machine; showFile records paths instead of
  // opening them.
  TAutomationSetup Setup() {
    TAutomationSetup setup;
    setup.tasks.procFolder = dir->Path("proc");
    setup.tasks.now = [] { return kNow; };
    setup.programPath = "/opt/pentravisor/bin/pentravisor";
    setup.showFile = [this](QWidget*, const QString& file) { shownFiles << file; };
    setup.creator = creator.get();
    return setup;
  }

  // A saved session in a folder with a blank in its name.
  std::string WriteSession(const std::string& name = "my.session.xif") {
    // CRLF lines and a blank in the folder name exercise quoting and INI reading; DestTable is
    // later checked to survive the dialog's writes.
    return dir->Write("my jobs/" + name, "\r\n[Load]\r\nConvertType=XmlToTable\r\nDestTable=orders\r\n");
  }

  std::string Script(const std::string& name, const std::string& log = "/var/log/x.log") {
    const std::string path = dir->Path(name);
    // A real script holding the given log path lets Run Now report where that task's log goes.
    WriteBatchScript(path, BatchScriptText("/opt/p", "session", "/s.xif", log));
    return path;
  }

  // Goes through the wizard's pages with the values it has, and finishes.
  static void FinishWizard(TNewTaskWizard* wizard) {
    while (wizard->currentPage() != wizard->page(wizard->pageIds().constLast())) wizard->next();
    wizard->button(QWizard::FinishButton)->click();
  }

private slots:
  void initTestCase() { RegisterCoreClasses(); }

  void init() {
    dir = std::make_unique<testing::TempDir>();
    dir->Write("proc/311/comm", "cron\n");
    crontab = std::make_unique<testing::FakeCrontab>();
    // Reassigning logon clears whatever the last test set; the empty database file is one SQLite
    // opens as a new database.
    logon = TSqliteDBLogonOption();
    logon.Database = dir->Write("data/orders.db", "");
    logon.Password = "s3cret-word";
    // The creator keeps the address of the logon member, which lives as long as the test object.
    creator = std::make_unique<TLogonBatchFileCreator>(nullptr, &logon);
    shownFiles.clear();
  }
  void cleanup() {
    // Teardown runs in the reverse order of init.
    crontab.reset();
    dir.reset();
  }

  // From my.session.xif, the log and script default to my.session.log and my.session.sh in the
  // same folder.
  void batchDialogPresetsFilesFromTheSessionAndNeverShowsThePassword() {
    const std::string session = WriteSession();
    TBatchFileDialogModel model(*creator);
    TBatchFileDlg dialog(model, {}, {});
    dialog.SetSessionFile(QString::fromStdString(session));
    dialog.show();

    QCOMPARE(dialog.windowTitle(), QString("Create Batch File"));
    QCOMPARE(Find<QLabel>(&dialog, "lblSessionFile")->text(), QString("Session File"));
    QCOMPARE(FieldText(&dialog, "edtSessionFile"), QString::fromStdString(session));
    QCOMPARE(FieldText(&dialog, "edtLogFile"), QString::fromStdString(dir->Path("my jobs/my.session.log")));
    QCOMPARE(FieldText(&dialog, "edtBatchFile"), QString::fromStdString(dir->Path("my jobs/my.session.sh")));
    QWidget* target = Find<QWidget>(&dialog, "pnlTargetDB");
    QCOMPARE(Find<QLabel>(target, "lblCaption")->text(), QString("Sqlite (Target DB)"));
    QVERIFY(Find<QLabel>(target, "lblLogon")->text().contains("sqlite_password=\"******\""));
    QCOMPARE(Find<QLabel>(Find<QWidget>(&dialog, "pnlSourceDB"), "lblCaption")->text(), QString());
    // QVERIFY2 prints the offending text when any shown text holds the password.
    for (const QString& text : ShownTexts(&dialog)) QVERIFY2(!text.contains("s3cret"), qPrintable(text));
    // && is a literal ampersand in a button text, and &S makes S the shortcut.
    QCOMPARE(Find<QPushButton>(&dialog, "btnCreateAndScheduleTask")->text(), QString("Create && &Schedule Task"));

    // A model made with TASK changes the field's label from Session File to Task File.
    TBatchFileDialogModel taskModel(*creator, "TASK");
    TBatchFileDlg taskDialog(taskModel, {}, {});
    QCOMPARE(Find<QLabel>(&taskDialog, "lblSessionFile")->text(), QString("Task File"));
  }

  void anEmptyLogFileIsRefusedAndNothingIsWritten() {
    const std::string session = WriteSession();
    TBatchFileDialogModel model(*creator);
    TBatchFileDlg dialog(model, [this](QWidget*, const QString& file) { shownFiles << file; }, {});
    dialog.SetSessionFile(QString::fromStdString(session));
    dialog.show();
    Find<TFileEdit>(&dialog, "edtLogFile")->SetFileName(QString());

    QString message;
    // The answer is armed before the click, because the modal box blocks click() until something
    // closes it.
    test::AnswerMessage(&message);
    Find<QPushButton>(&dialog, "btnOK")->click();

    QCOMPARE(message, QString("Please enter log file name."));
    QVERIFY(dialog.isVisible());
    QVERIFY(!std::filesystem::exists(dir->Path("my jobs/my.session.sh")));
    // A refused OK also leaves the session without a TargetDB section.
    QVERIFY(!TIniFile(session).SectionExists("TargetDB"));
    QVERIFY(shownFiles.isEmpty());
  }

  void okWritesTheLogonAndTheScriptSaysSoAndShowsTheScript() {
    const std::string session = WriteSession();
    TBatchFileDialogModel model(*creator);
    // A fixed program path makes the expected script text exact.
    model.SetProgramPath("/opt/pentravisor/bin/pentravisor");
    TBatchFileDlg dialog(model, [this](QWidget*, const QString& file) { shownFiles << file; }, {});
    dialog.SetSessionFile(QString::fromStdString(session));
    dialog.show();

    QString message;
    test::AnswerMessage(&message);
    Find<QPushButton>(&dialog, "btnOK")->click();

    const std::string script = dir->Path("my jobs/my.session.sh");
    QCOMPARE(message, QString::fromStdString("File " + script + " Created."));
    QCOMPARE(shownFiles, QStringList{QString::fromStdString(script)});
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The path with its blank stands inside the quotes unchanged.
    QCOMPARE(testing::ReadAll(script), "#!/bin/sh\n'/opt/pentravisor/bin/pentravisor'  session='" + session +
                                           "' logfile='" + dir->Path("my jobs/my.session.log") + "'\n");
    // OK writes the target logon into the session's TargetDB section and leaves the Load section
    // as it was.
    QCOMPARE(TIniFile(session).ReadString("TargetDB", "Database"), logon.Database);
    QCOMPARE(TIniFile(session).ReadString("Load", "DestTable"), std::string("orders"));
  }

  void saveAndMakeBatchFileOpensTheDialogOnTheSavedSession() {
    testing::SessionFixture fixture;
    auto session = fixture.NewBooksSession();
    TSaveSessionDlg save(*session, nullptr, true);
    save.show();
    Find<QLineEdit>(&save, "edtSessionFile")->setText(QString::fromStdString(fixture.dir.Path("books.xif")));
    // The button marks the dialog so that MakeBatchFile is true and FileName is the saved path.
    Find<QPushButton>(&save, "btnSaveAndMakeBatchFile")->click();
    QVERIFY(save.MakeBatchFile());

    QString logFile;
    // The handler reads the preset log path and then rejects, so nothing is written; the path is
    // the session's books.log.
    test::OnModal<TBatchFileDlg>([&logFile](TBatchFileDlg* dialog) {
      logFile = FieldText(dialog, "edtLogFile");
      dialog->reject();
    });
    TAutomationTools(Setup()).MakeBatchFile(nullptr, save.FileName());
    QCOMPARE(logFile, QString::fromStdString(fixture.dir.Path("books.log")));
  }

  // Each handler arms the next one before acting, because the wizard opens only while the batch
  // dialog is modal and the task list only while the wizard is; the order is batch dialog, wizard,
  // task list.
  void createAndScheduleTaskHandsTheScriptToTheWizardThenShowsTheList() {
    crontab->SetText("MAILTO=me@example.org\n");
    const std::string session = WriteSession("nightly orders.xif");
    QString wizardProgram;
    QString wizardName;
    QStringList listed;
    test::OnModal<TBatchFileDlg>([&](TBatchFileDlg* dialog) {
      test::OnModal<TNewTaskWizard>([&](TNewTaskWizard* wizard) {
        wizardName = Find<QLineEdit>(wizard, "edtTaskName")->text();
        test::OnModal<TTaskSchedulerForm>([&](TTaskSchedulerForm* form) {
          auto* table = Find<QTableWidget>(form, "tblTasks");
          for (int column = 0; column < table->columnCount(); ++column) listed << table->item(0, column)->text();
          form->reject();
        });
        // Two next() calls reach the program page, which shows the script the batch dialog just
        // wrote.
        wizard->next();
        wizard->next();
        wizardProgram = Find<QLineEdit>(wizard, "edtProgramText")->text();
        FinishWizard(wizard);
      });
      Find<QPushButton>(dialog, "btnCreateAndScheduleTask")->click();
    });
    TAutomationTools(Setup()).MakeBatchFile(nullptr, QString::fromStdString(session));

    const std::string script = dir->Path("my jobs/nightly orders.sh");
    QCOMPARE(wizardProgram, QString::fromStdString(script));
    QCOMPARE(wizardName, QString("nightly orders"));
    // The default schedule is daily at 02:00, so from the fixed Monday noon the next run is
    // Tuesday at 02:00; the last column shows the shell-quoted command.
    QCOMPARE(listed, (QStringList{"nightly orders", "Every day at 02:00", "Tue 2024-05-07 02:00",
                                  QString::fromStdString(ShellQuote(script))}));
    // 0 2 * * * means minute 0 and hour 2; the trailing marker comment carries the task name, and
    // the existing line is kept above it.
    QCOMPARE(crontab->Text(), "MAILTO=me@example.org\n0 2 * * * " + ShellQuote(script) +
                                  " # pentravisor-task: nightly orders\n");
  }

  void taskListCreatesEditsRunsAndDeletesKeepingForeignLinesByteForByte() {
    // The foreign text mixes CRLF, a tab and trailing blanks, all of which must come back
    // unchanged after add, edit and delete.
    const std::string foreign = "# my jobs\r\nMAILTO=me\n\t15 3 * * *  /usr/bin/backup --all  \n";
    const std::string script = Script("job.sh", dir->Path("logs/job.log"));
    crontab->SetText(foreign);
    TTaskSchedulerForm form(Setup().tasks);
    form.show();
    auto* table = Find<QTableWidget>(&form, "tblTasks");
    QCOMPARE(form.windowTitle(), QString("Task Scheduler"));
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(!Find<QLabel>(&form, "lblCronState")->isVisible());
    QVERIFY(!Find<QPushButton>(&form, "btnEdit")->isEnabled());

    // New: a weekly task.
    test::OnModal<TNewTaskWizard>([&](TNewTaskWizard* wizard) {
      Find<QLineEdit>(wizard, "edtTaskName")->setText("Weekly import");
      wizard->next();
      Find<QRadioButton>(wizard, "rbWeekly")->setChecked(true);
      Find<QCheckBox>(wizard, "chkWed")->setChecked(true);
      Find<QTimeEdit>(wizard, "tmeWeekly")->setTime(QTime(6, 15));
      wizard->next();
      Find<TFileEdit>(wizard, "edtProgram")->SetFileName(QString::fromStdString(script));
      wizard->next();
      // Wednesday at 06:15 becomes minute 15, hour 6 and weekday 3, with month day and month left
      // as *.
      QCOMPARE(Find<QLineEdit>(wizard, "edtCrontabLine")->text(),
               QString::fromStdString("15 6 * * 3 " + ShellQuote(script) + " # pentravisor-task: Weekly import"));
      wizard->button(QWizard::FinishButton)->click();
    });
    Find<QPushButton>(&form, "btnNew")->click();
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 1)->text(), QString("Every week on Wed at 06:15"));
    // From the fixed Monday noon, the next Wednesday 06:15 is two days later.
    QCOMPARE(table->item(0, 2)->text(), QString("Wed 2024-05-08 06:15"));
    QCOMPARE(crontab->Text(), foreign + "15 6 * * 3 " + ShellQuote(script) + " # pentravisor-task: Weekly import\n");

    // Edit: the same pages, filled with the task; a new name and a monthly schedule.
    table->selectRow(0);
    test::OnModal<TNewTaskWizard>([&](TNewTaskWizard* wizard) {
      QCOMPARE(wizard->windowTitle(), QString("Edit Task Weekly import"));
      Find<QLineEdit>(wizard, "edtTaskName")->setText("Monthly import");
      wizard->next();
      QVERIFY(Find<QRadioButton>(wizard, "rbWeekly")->isChecked());
      QCOMPARE(Find<QTimeEdit>(wizard, "tmeWeekly")->time(), QTime(6, 15));
      Find<QRadioButton>(wizard, "rbMonthly")->setChecked(true);
      // Day 31 exists in the fixed clock's month, so the next run falls at its end, shown as a
      // Friday.
      Find<QSpinBox>(wizard, "spnMonthDay")->setValue(31);
      FinishWizard(wizard);
    });
    Find<QPushButton>(&form, "btnEdit")->click();
    QCOMPARE(crontab->Text(), foreign + "15 6 31 * * " + ShellQuote(script) + " # pentravisor-task: Monthly import\n");
    QCOMPARE(table->item(0, 0)->text(), QString("Monthly import"));
    QCOMPARE(table->item(0, 2)->text(), QString("Fri 2024-05-31 06:15"));

    // Run Now: says where the log goes.
    table->selectRow(0);
    QString message;
    test::AnswerMessage(&message);
    Find<QPushButton>(&form, "btnRunNow")->click();
    // The log path comes from the script that Script wrote for this task.
    QCOMPARE(message, QString::fromStdString("Task Monthly import started in the background. Its log goes to " +
                                             dir->Path("logs/job.log") + "."));

    // Delete: asked first; No keeps the task, Yes removes it.
    table->selectRow(0);
    // No keeps both the row and the crontab; the Yes below removes only the task's line, leaving
    // the foreign text byte for byte.
    test::AnswerMessage(&message, QMessageBox::No);
    Find<QPushButton>(&form, "btnDelete")->click();
    QCOMPARE(message, QString("Delete task Monthly import?"));
    QCOMPARE(table->rowCount(), 1);
    table->selectRow(0);
    test::AnswerMessage(&message, QMessageBox::Yes);
    Find<QPushButton>(&form, "btnDelete")->click();
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(crontab->Text(), foreign);
  }

  void runNowStartsTheCommandInTheBackground() {
    // The script touches ran beside itself, which proves Run Now executed it; QTRY polls for up to
    // 5 seconds because it runs in the background.
    const std::string program = dir->Write("bin/mark", "#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\n");
    // owner_all replaces all permission bits with read, write and execute for the owner, which
    // makes the script executable.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    crontab->SetText("0 1 * * * " + ShellQuote(program) + " # pentravisor-task: Mark\n");
    TTaskSchedulerForm form(Setup().tasks);
    form.show();
    Find<QTableWidget>(&form, "tblTasks")->selectRow(0);
    QString message;
    test::AnswerMessage(&message);
    Find<QPushButton>(&form, "btnRunNow")->click();
    // A command without a logfile argument gets the message that its output is not kept.
    QCOMPARE(message, QString("Task Mark started in the background. It names no log file, and its output is not kept."));
    QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(dir->Path("bin/ran")), 5000);
  }

  void watchFolderAddsATaskStartedWithTheSystemAndStartsTheWatchNow() {
    const std::string session = dir->Write("feeds/orders.xin", "[Load]\r\n");
    const std::string program = dir->Write("bin/watch", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    TTaskSetup setup = Setup().tasks;
    setup.watchProgram = program;
    TTaskSchedulerForm form(setup);
    form.show();
    // The file dialog's answer is armed before the button opens it.
    test::ChooseInFileDialog(QString::fromStdString(session));
    QString message;
    test::AnswerMessage(&message);
    Find<QPushButton>(&form, "btnWatchFolder")->click();

    QVERIFY2(message.startsWith("Task Watch orders watches the data folder of"), qPrintable(message));
    QCOMPARE(Find<QTableWidget>(&form, "tblTasks")->item(0, 2)->text(), QString("At system start"));
    // @reboot makes the task start with the system; orders.xin gives the name Watch orders and the
    // log <session>.watch.log, and every argument holding the path is quoted.
    QCOMPARE(crontab->Text(), "@reboot " + ShellQuote(program) + " " + ShellQuote("session=" + session) +
                                  " watch=yes " + ShellQuote("logfile=" + session + ".watch.log") +
                                  " # pentravisor-task: Watch orders\n");
    // The watch is also started at once, and the args file fills in the background.
    QTRY_VERIFY_WITH_TIMEOUT(testing::ReadAll(program + ".args").ends_with("watch=yes\nlogfile=" + session + ".watch.log\n"), 5000);
  }

  void aNameWithAHashIsRefusedWithItsMessage() {
    // The existing task Taken makes the name taken a duplicate, so the check ignores case.
    crontab->SetText("0 1 * * * '/a.sh' # pentravisor-task: Taken\n");
    TTaskSchedulerForm form(Setup().tasks);
    const std::string before = crontab->Text();
    const std::string script = Script("run.sh");
    QStringList messages;
    test::OnModal<TNewTaskWizard>([&](TNewTaskWizard* wizard) {
      auto* name = Find<QLineEdit>(wizard, "edtTaskName");
      // The name defaults to the script's base name, so run.sh gives run.
      QCOMPARE(name->text(), QString("run"));
      for (const char* refused : {"orders #1", "taken"}) {
        name->setText(QString::fromLatin1(refused));
        QString message;
        test::AnswerMessage(&message);
        wizard->next();
        messages << message;
        // After each refusal the wizard stays on the name page.
        QCOMPARE(wizard->currentPage()->objectName(), QString("pgName"));
      }
      wizard->reject();
    });
    // A cancelled wizard makes NewTask return false and leaves the crontab byte for byte as
    // before.
    QVERIFY(!form.NewTask(QString::fromStdString(script)));
    QCOMPARE(messages, (QStringList{"Invalid task name: a task name can not hold '#', '%' or control characters.",
                                    "A task named taken already exists."}));
    QCOMPARE(crontab->Text(), before);
  }

  void theSchedulePageShowsTheNextRunsOfWhatIsChosen() {
    TTaskScheduler scheduler;
    TNewTaskWizard wizard(TTaskDraft::NewTask(Script("s.sh")), scheduler, {}, [] { return kNow; });
    wizard.show();
    wizard.next();
    auto* preview = Find<QLabel>(&wizard, "lblNextRuns");
    // The default daily 02:00 preview lists the next three runs after the fixed clock.
    QCOMPARE(preview->text(), QString("Next runs:\nTue 2024-05-07 02:00\nWed 2024-05-08 02:00\nThu 2024-05-09 02:00"));

    Find<QRadioButton>(&wizard, "rbHourly")->setChecked(true);
    Find<QSpinBox>(&wizard, "spnMinute")->setValue(45);
    // Hourly at minute 45 from noon gives 12:45, 13:45 and 14:45.
    QCOMPARE(preview->text(), QString("Next runs:\nMon 2024-05-06 12:45\nMon 2024-05-06 13:45\nMon 2024-05-06 14:45"));

    Find<QRadioButton>(&wizard, "rbExpression")->setChecked(true);
    auto* expression = Find<QLineEdit>(&wizard, "edtExpression");
    expression->setText("*/15 8-17 * * 1-5");
    // Every 15 minutes from 8 to 17 on weekdays, starting at exactly Monday 12:00, gives 12:15
    // first, so a run at the current minute is not listed.
    QCOMPARE(preview->text(), QString("Next runs:\nMon 2024-05-06 12:15\nMon 2024-05-06 12:30\nMon 2024-05-06 12:45"));
    expression->setText("0 0 29 2 *");
    // A schedule on February 29 runs only in leap years, so the three runs are four years apart.
    QCOMPARE(preview->text(), QString("Next runs:\nTue 2028-02-29 00:00\nSun 2032-02-29 00:00\nFri 2036-02-29 00:00"));
    expression->setText("0 25 * * *");
    // An hour out of range replaces the preview with the error, and Next then refuses with that
    // same text.
    QCOMPARE(preview->text(), QString("Invalid schedule: 0 25 * * * (hour 25 is not in 0-23)"));
    QString message;
    test::AnswerMessage(&message);
    wizard.next();
    QCOMPARE(message, preview->text());
    QCOMPARE(wizard.currentPage()->objectName(), QString("pgSchedule"));
  }

  void withoutTheCrontabCommandTheWindowSaysHowToInstallIt() {
    TTaskSetup setup = Setup().tasks;
    // A crontab program path that does not exist shows the install hint, disables New and makes
    // NewTask refuse.
    setup.crontabProgram = dir->Path("no-such/crontab");
    TTaskSchedulerForm form(setup);
    form.show();
    auto* state = Find<QLabel>(&form, "lblCronState");
    QVERIFY(state->isVisible());
    QVERIFY(state->text().contains("sudo apt install cron"));
    QVERIFY(!Find<QPushButton>(&form, "btnNew")->isEnabled());
    QVERIFY(!form.NewTask(QString::fromStdString(Script("x.sh"))));

    std::filesystem::remove(dir->Path("proc/311/comm"));
    TTaskSchedulerForm stopped(Setup().tasks);
    stopped.show();
    QVERIFY(Find<QLabel>(&stopped, "lblCronState")->text().contains("sudo systemctl enable --now cron"));
    QVERIFY(Find<QPushButton>(&stopped, "btnNew")->isEnabled());
  }

  void theWrittenScriptRunsTheSessionForReal() {
    testing::SessionFixture fixture;
    auto session = fixture.NewBooksSession();
    // Blanks in the folder and file names test quoting in a script that actually runs.
    const std::string sessionFile = fixture.dir.Path("my jobs/books session.xif");
    std::filesystem::create_directories(fixture.dir.Path("my jobs"));
    session->SaveToFile(sessionFile);
    TSqliteDBLogonOption target;
    target.Database = fixture.dir.Path("books.db");
    const TLogonBatchFileCreator bookCreator(nullptr, &target);
    TBatchFileDialogModel model(bookCreator);
    // PENTRA_PROGRAM names the program that the written script runs.
    model.SetProgramPath(PENTRA_PROGRAM);
    TBatchFileDlg dialog(model, [](QWidget*, const QString&) {}, {});
    dialog.SetSessionFile(QString::fromStdString(sessionFile));
    dialog.show();
    // The message box that follows OK is closed without keeping its text.
    test::AnswerMessage(nullptr);
    Find<QPushButton>(&dialog, "btnOK")->click();

    const std::string script = fixture.dir.Path("my jobs/books session.sh");
    // When the script fails, its stdout and stderr become the failure message.
    const TProcessResult run = RunProcess({script});
    QVERIFY2(run.ExitCode == 0, (run.Output + run.ErrorOutput).c_str());
    // Both books reach the target table, and the log file appears next to the script.
    QCOMPARE(Count(target.Database, "select count(*) from books where TITLE in ('Dune', 'Emma')"), 2);
    QVERIFY(std::filesystem::exists(fixture.dir.Path("my jobs/books session.log")));
  }
};

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot as a test.
QTEST_MAIN(AutomationWindowsTest)
#include "test_automation_windows.moc"
