// The "Error Message" window: what it shows, what "Send Report" posts, the saved report
// without a report address, the answer page, and errors that escape a slot reaching it.
#include <poll.h>

#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

#include "LocalHttpServer.h"
#include "Multipart.h"
#include "UiTestSupport.h"
#include "app/DebugHelper.h"
#include "ui/common/GuiApplication.h"
#include "ui/dialogs/ExceptionReportDlg.h"
#include "ui/dialogs/WebBrowserForm.h"

using namespace pentra;

// Drives TExceptionReportDlg against a LocalHttpServer with three routes and checks the multipart
// form each send produces. Each test builds a dialog with Settings, which points it at a server
// path or at an empty address and replaces the URL opener. SendAndWait then clicks Send and
// returns the parsed parts of the last request. The routes and the JPEG written in initTestCase
// are used by later tests, so initTestCase must run first, and the global debug log is shared
// between the tests that clear and fill it. Other tests cover the answer page's browser form, the
// application's error handler and ShowReport's capture of the active window.
class ExceptionReportTest : public QObject {
  Q_OBJECT

  test::TUserFolders folders;
  // SendAndWait reads LastRequest straight after its own send, so each test checks the body of the
  // request it just made.
  test::LocalHttpServer server;
  // Path of the JPEG made in initTestCase; a dialog given it starts with the screenshot box
  // checked and sends a "screenshot" part whose bytes equal this file.
  std::string screenshot;
  // The /report route replies with this page, and the browser-form test loads it; the script and
  // the remote image give that test something to drop and refuse.
  QString answer = "<html><body><p>A known problem.</p><script>alert(1)</script>"
                   "<img src=\"http://127.0.0.1:1/tracker.png\"></body></html>";

  // Puts the data and reports folders under the test's user folders and fixes the system text,
  // which the expected "info" part ends with; an empty url makes Send save the report to disk
  // instead of posting it.
  TReportSettings Settings(const std::string& url) {
    TReportSettings settings{url, folders.Path("data"), folders.Path("data/reports"), "Linux test\r\nSystem Language: en"};
    // Help and answer links go through this opener, which returns a fixed value without opening
    // anything.
    settings.Opener = [](const QUrl&) { return 33; };
    return settings;
  }

  // Clicks Send, checks the in-flight state if the send has not already ended, waits up to twenty
  // seconds for it to end and returns the parts of the form the server last received.
  std::vector<test::TFormPart> SendAndWait(TExceptionReportDlg& dialog) {
    dialog.findChild<QPushButton*>("btnSend")->click();
    // QCOMPARE and QVERIFY return from the enclosing function on failure, which needs a void
    // function; SendAndWait returns a vector, so the checks sit in void lambdas that are called at
    // once.
    [&] {  // while it sends the window says so and takes no second send
      // A quick reply can end the send before the click returns, so the status and button are
      // checked only while Sending is still true.
      if (!dialog.Sending()) return;
      QCOMPARE(dialog.findChild<QLabel*>("lblStatus")->text(), QString("Sending the report ..."));
      QVERIFY(!dialog.findChild<QPushButton*>("btnSend")->isEnabled());
    }();
    [&] { QTRY_VERIFY_WITH_TIMEOUT(!dialog.Sending(), 20000); }();
    return test::FormParts(server.LastRequest());
  }

private slots:
  // Writes a 64 by 40 JPEG at quality 70 as the screenshot, then registers /report, which replies
  // with the answer page, /silent, which replies 200 with an empty body, and /hanging, which never
  // replies.
  void initTestCase() {
    QDir().mkpath(QString::fromStdString(folders.Path("data")));
    QImage image(64, 40, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    screenshot = folders.Path("data/screenshot.jpg");
    QVERIFY(image.save(QString::fromStdString(screenshot), "JPEG", 70));
    // The route captures this, so the answer text is read when each request arrives.
    server.Route("/report", [this](int socket) {
      test::LocalHttpServer::Reply(socket, "200 OK", answer.toStdString(), "Content-Type: text/html\r\n");
    });
    server.Route("/silent", [](int socket) { test::LocalHttpServer::Reply(socket, "200 OK", ""); });
    // Never answers: holds the connection until the client gives up (at most ten seconds).
    server.Route("/hanging", [](int socket) {
      // poll returns once the client sends more or closes the socket, or after ten seconds, so the
      // handler holds the connection until then.
      pollfd gone{socket, POLLIN, 0};
      ::poll(&gone, 1, 10000);
    });
  }

  // This message is shown by its kind, "Database Error", while the tooltip and the sent "msg" part
  // keep the whole text with its CRLF and SQL line; all boxes start checked and Send is the
  // default button.
  void aDatabaseErrorShowsItsKindWhileTheFieldsCarryTheMessage() {
    const std::string message = "UniDAC: database table is locked\r\nupdate [orders] set x = 1";
    TExceptionReportDlg dialog(message, screenshot, Settings(server.Url("/silent")));
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QString("Error Message"));
    QCOMPARE(dialog.findChild<QLabel*>("lblMessage")->text(), QString("Database Error"));
    QCOMPARE(dialog.findChild<QLabel*>("lblMessage")->toolTip(), QString::fromStdString(message));
    QVERIFY(dialog.findChild<QCheckBox*>("chkIncludeScreenshot")->isChecked());
    QVERIFY(dialog.findChild<QCheckBox*>("chkIncludeLog")->isChecked());
    QVERIFY(dialog.findChild<QPushButton*>("btnSend")->isDefault());
    QVERIFY(dialog.findChild<QLabel*>("lblNotice")->text().contains("Report error and search the solution"));

    const auto parts = SendAndWait(dialog);
    const test::TFormPart* msg = test::FindPart(parts, "msg");
    QVERIFY(msg);
    QCOMPARE(QString::fromStdString(msg->body), QString::fromStdString(message));
    // The "msg" part is marked 8bit and compared byte for byte, so the CRLF reaches the server
    // unchanged.
    QVERIFY(msg->headers.find("Content-Transfer-Encoding: 8bit") != std::string::npos);
    // The "info" part is "Exception: ", the message, a blank line, then "System Info: " and the
    // system text given in Settings.
    QCOMPARE(test::FindPart(parts, "info")->body,
             "Exception: " + message + "\r\n\r\nSystem Info: Linux test\r\nSystem Language: en");
    QCOMPARE(test::FindPart(parts, "app_name")->body, std::string("Pentravisor"));
    QVERIFY(test::FindPart(parts, "app_version")->body.ends_with(" (x86_64)"));
    QVERIFY(!test::FindPart(parts, "access_version"));
    QVERIFY(!test::FindPart(parts, "excel_version"));
    const test::TFormPart* shot = test::FindPart(parts, "screenshot");
    QVERIFY(shot);
    QVERIFY(shot->headers.find("Content-Type: image/jpeg") != std::string::npos);
    QCOMPARE(shot->body, testing::ReadAll(screenshot));
    QVERIFY(dialog.Answer().isEmpty());
  }

  // With both boxes cleared the request carries no file part at all, which the absence of any
  // "filename=" in the raw request shows; such a send leaves the global debug log as it was.
  void uncheckedBoxesSendNeitherLogNorScreenshotAndKeepTheLog() {
    // Clears the shared debug log so only this test's line is in it.
    TDebugHelper::Instance().Clear();
    TLog::Global().Debug("reading orders.xml");
    TExceptionReportDlg dialog("Disk full", screenshot, Settings(server.Url("/silent")));
    dialog.show();
    QCOMPARE(dialog.findChild<QLabel*>("lblMessage")->text(), QString("Disk full"));
    auto* log = dialog.findChild<QPlainTextEdit*>("memLog");
    QVERIFY(log->toPlainText().contains("reading orders.xml"));
    QVERIFY(!log->isVisible());  // the message leads; the log is behind "Details"
    dialog.findChild<QPushButton*>("btnDetails")->click();
    QVERIFY(log->isVisible());
    dialog.findChild<QCheckBox*>("chkIncludeLog")->setChecked(false);
    dialog.findChild<QCheckBox*>("chkIncludeScreenshot")->setChecked(false);
    // Clearing the screenshot box also hides its preview image.
    QVERIFY(!dialog.findChild<QLabel*>("imgScreenshot")->isVisible());

    const auto parts = SendAndWait(dialog);
    QVERIFY(test::FindPart(parts, "msg"));
    QVERIFY(!test::FindPart(parts, "log"));
    QVERIFY(!test::FindPart(parts, "screenshot"));
    QVERIFY(server.LastRequest().find("filename=") == std::string::npos);
    QVERIFY(QString::fromStdString(TDebugHelper::Instance().DebugLog().GetText()).contains("reading orders.xml"));
  }

  // A report sent with its log clears the debug log, so a second dialog starts with an empty log
  // box and sends no "log" part.
  void aSentLogIsClearedSoTheNextReportHasNone() {
    TDebugHelper::Instance().Clear();
    TLog::Global().Debug("first run");
    {
      // An empty screenshot path leaves the screenshot box unchecked; the inner scope destroys
      // this dialog before the second is built.
      TExceptionReportDlg first("one", "", Settings(server.Url("/silent")));
      QVERIFY(!first.findChild<QCheckBox*>("chkIncludeScreenshot")->isChecked());  // no screenshot
      const auto parts = SendAndWait(first);
      QVERIFY(test::FindPart(parts, "log")->body.find("first run") != std::string::npos);
      QVERIFY(!test::FindPart(parts, "screenshot"));
    }
    TExceptionReportDlg second("two", "", Settings(server.Url("/silent")));
    QCOMPARE(second.findChild<QPlainTextEdit*>("memLog")->toPlainText(), QString());
    const auto parts = SendAndWait(second);
    QVERIFY(!test::FindPart(parts, "log"));
  }

  // Activating the notice's "#send" link sends the report; when the /report page arrives the
  // dialog is accepted, hides and keeps the page as its Answer.
  void theNoticeSendsAndClosesAndTheAnswerIsKept() {
    TExceptionReportDlg dialog("Disk full", screenshot, Settings(server.Url("/report")));
    dialog.show();
    emit dialog.findChild<QLabel*>("lblNotice")->linkActivated("#send");
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 20000);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Answer(), answer);
  }

  // Nothing is expected to answer on port 1 of the loopback address, so the send fails; the
  // message names the address, the dialog stays open and Send is enabled again.
  void aFailedSendSaysWhyAndTheWindowStays() {
    TExceptionReportDlg dialog("Disk full", "", Settings("http://127.0.0.1:1/report"));
    dialog.show();
    QString text;
    // Captures the text of the message box the failure raises, so the test can wait until it has
    // been shown.
    test::AnswerMessage(&text);
    dialog.findChild<QPushButton*>("btnSend")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!text.isEmpty(), 20000);
    QVERIFY(text.startsWith("Cannot send the report to http://127.0.0.1:1/report"));
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.findChild<QPushButton*>("btnSend")->isEnabled());
  }

  // /hanging holds the request open, so the dialog is still sending when reject runs; reject ends
  // the request at once, hides the bar with the window and raises no message about it.
  void closingWhileSendingEndsTheRequestAndShowsNoResult() {
    TExceptionReportDlg dialog("Disk full", "", Settings(server.Url("/hanging")));
    dialog.show();
    dialog.findChild<QPushButton*>("btnSend")->click();
    QVERIFY(dialog.Sending());
    QVERIFY(dialog.findChild<QProgressBar*>("barSending")->isVisible());
    QVERIFY(!dialog.findChild<QPushButton*>("btnSend")->isEnabled());
    dialog.reject();
    QVERIFY(!dialog.Sending());
    QVERIFY(!dialog.isVisible());
    // Lets queued events run before checking that no modal window came up afterwards.
    QCoreApplication::processEvents();
    QVERIFY(!QApplication::activeModalWidget());  // no message about the ended request
    QVERIFY(dialog.Answer().isEmpty());
  }

  // With an empty address, Send saves the report at once into a "report-" folder under
  // data/reports and names it in the status label; the window stays open with Send disabled.
  void withoutAReportAddressTheReportIsSavedAndTheWindowSaysWhere() {
    TExceptionReportDlg dialog("Disk full", screenshot, Settings(""));
    dialog.show();
    dialog.findChild<QPushButton*>("btnSend")->click();
    const QString status = dialog.findChild<QLabel*>("lblStatus")->text();
    const QString reports = QString::fromStdString(folders.Path("data/reports"));
    QVERIFY2(status.contains(reports + "/report-"), qPrintable(status));
    // Takes everything from the reports path to the end of the label as the folder, so the label
    // must end with that path.
    const QString folder = status.mid(status.indexOf(reports));
    QCOMPARE(QString::fromStdString(testing::ReadAll(folder.toStdString() + "/msg.txt")), QString("Disk full"));
    QVERIFY(QFileInfo::exists(folder + "/screenshot.jpg"));
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.findChild<QPushButton*>("btnSend")->isEnabled());
  }

  // The form shows the page's text without the script, follows no links itself, and loadResource
  // returns an invalid value for both a remote image and a local file.
  void theAnswerPageShowsWithoutScriptsOrRemoteContent() {
    TWebBrowserForm browser(answer, [](const QUrl&) { return 33; });
    QCOMPARE(browser.windowTitle(), QString("Web Browser"));
    auto* view = browser.findChild<QTextBrowser*>("wbBrowser");
    QVERIFY(view->toPlainText().contains("A known problem."));
    QVERIFY(!view->toPlainText().contains("alert"));
    QVERIFY(!view->openLinks());
    QVERIFY(!view->loadResource(QTextDocument::ImageResource, QUrl("http://127.0.0.1:1/tracker.png")).isValid());
    QVERIFY(!view->loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile("/etc/hostname")).isValid());
  }

  // Exceptions thrown from a clicked slot and from a zero-delay timer both reach the handler set
  // on the application; the click is handled during mouseClick, the timer only once events run,
  // hence QTRY_COMPARE.
  void anErrorEscapingASlotReachesTheErrorHandler() {
    auto* application = static_cast<TGuiApplication*>(qApp);
    QString reported;
    application->SetErrorHandler([&](const std::string& message) { reported = QString::fromStdString(message); });
    QPushButton button("Fail");
    connect(&button, &QPushButton::clicked, [] { throw std::runtime_error("no such table: orders"); });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(reported, QString("no such table: orders"));
    QTimer::singleShot(0, [] { throw std::logic_error("from a timer"); });
    QTRY_COMPARE(reported, QString("from a timer"));
    // Clears the handler so the lambda, which refers to the local reported, is not called after
    // this test returns.
    application->SetErrorHandler(nullptr);
  }

  // ShowReport writes a grab of the active window to data/screenshot.jpg before showing the dialog
  // modally, so the box starts checked and the saved image has the window's grab size.
  void theReportFlowCapturesTheActiveWindow() {
    QMainWindow window;
    window.resize(300, 200);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const std::string shot = folders.Path("data/screenshot.jpg");
    // Removes the earlier JPEG so the size check reads a file that ShowReport wrote.
    std::remove(shot.c_str());
    bool seen = false;
    // The callback runs once the dialog is modal; reject ends the dialog so ShowReport returns and
    // the test goes on.
    test::OnModal<TExceptionReportDlg>([&](TExceptionReportDlg* dialog) {
      seen = dialog->findChild<QCheckBox*>("chkIncludeScreenshot")->isChecked();
      dialog->reject();
    });
    TExceptionReportDlg::ShowReport("Disk full", Settings(""));
    QVERIFY(seen);
    const QImage saved(QString::fromStdString(shot));
    QCOMPARE(saved.size(), window.grab().size());
  }
};

// The error handler test casts qApp to TGuiApplication, so the application is built here instead
// of through QTEST_MAIN.
int main(int argc, char** argv) {
  pentra::TGuiApplication application(argc, argv);
  ExceptionReportTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "test_exception_report.moc"
