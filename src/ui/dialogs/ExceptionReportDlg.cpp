/*
 * Shows an unexpected error and sends it as a report with an optional screenshot and the debug
 * log. The report is posted through a TWorker or, when there is no report address, saved in a
 * reports folder. ShowReport runs the whole flow: it grabs the active window, runs the dialog
 * modally, then opens any answer. Send prepares the report from the checkboxes, starts the worker
 * and marks the window busy; SendFinished, called when the worker ends, clears busy and shows the
 * outcome. Closing or destroying the dialog cancels a running request.
 */
#include "ui/dialogs/ExceptionReportDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/DebugHelper.h"
#include "report/ReportSender.h"
#include "ui/common/WindowPost.h"
#include "ui/dialogs/WebBrowserForm.h"
#include "ui/widgets/LogView.h"

namespace pentra {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The active window as a JPEG of quality 70 in the data folder; empty without one.
std::string SaveScreenshot(const std::string& folder) {
  QWidget* window = QApplication::activeWindow();
  if (!window || folder.empty()) return "";
  const QString path = Q(folder) + QStringLiteral("/screenshot.jpg");
  return window->grab().save(path, "JPEG", 70) ? path.toStdString() : "";
}

}  // namespace

// report_ is declared before settings_, so it is built from settings.SystemInfo before settings is
// moved into settings_. Reordering those members would read a moved-from string.
TExceptionReportDlg::TExceptionReportDlg(const std::string& message, const std::string& screenshotPath,
                                         TReportSettings settings, QWidget* parent)
    : QDialog(parent), report_(message, settings.SystemInfo), screenshotPath_(screenshotPath),
      settings_(std::move(settings)), sender_(WindowPost(this)) {
  setObjectName(QStringLiteral("ExceptionReportDlg"));
  setWindowTitle(QStringLiteral("Error Message"));

  lblMessage_ = new QLabel(Q(report_.ShortMessage()), this);
  lblMessage_->setObjectName(QStringLiteral("lblMessage"));
  lblMessage_->setWordWrap(true);
  lblMessage_->setToolTip(Q(message));
  lblMessage_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont messageFont = lblMessage_->font();
  messageFont.setBold(true);
  lblMessage_->setFont(messageFont);
  lblNotice_ = new QLabel(QStringLiteral("<a href=\"#send\">Report error and search the solution</a>"), this);
  lblNotice_->setObjectName(QStringLiteral("lblNotice"));
  lblNotice_->setToolTip(QStringLiteral("Send the report and close this window"));
  connect(lblNotice_, &QLabel::linkActivated, this, [this] { Send(true); });

  chkIncludeScreenshot_ = new QCheckBox(QStringLiteral("Include &Screenshot"), this);
  chkIncludeScreenshot_->setObjectName(QStringLiteral("chkIncludeScreenshot"));
  imgScreenshot_ = new QLabel(this);
  imgScreenshot_->setObjectName(QStringLiteral("imgScreenshot"));
  imgScreenshot_->setAlignment(Qt::AlignCenter);
  imgScreenshot_->setFrameShape(QFrame::StyledPanel);
  imgScreenshot_->setCursor(Qt::PointingHandCursor);
  imgScreenshot_->setToolTip(QStringLiteral("Open the screenshot"));
  imgScreenshot_->installEventFilter(this);
  // A missing or unreadable screenshot gives a null pixmap, which unchecks and disables Include
  // Screenshot and hides the preview. A loaded one is shrunk to fit 480x200 keeping its shape, so
  // 1920x1080 becomes about 355x200.
  const QPixmap screenshot(Q(screenshotPath_));
  if (!screenshot.isNull()) imgScreenshot_->setPixmap(screenshot.scaled(480, 200, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  chkIncludeScreenshot_->setChecked(!screenshot.isNull());
  chkIncludeScreenshot_->setEnabled(!screenshot.isNull());
  imgScreenshot_->setVisible(!screenshot.isNull());
  connect(chkIncludeScreenshot_, &QCheckBox::toggled, imgScreenshot_, &QWidget::setVisible);

  chkIncludeLog_ = new QCheckBox(QStringLiteral("Include &Log"), this);
  chkIncludeLog_->setObjectName(QStringLiteral("chkIncludeLog"));
  chkIncludeLog_->setChecked(true);
  memLog_ = new TLogView(this);
  memLog_->setObjectName(QStringLiteral("memLog"));
  memLog_->SetLog(Q(TDebugHelper::Instance().DebugLog().GetText()));
  // The window leads with the message; the program's own log, which the report carries,
  // opens on request.
  memLog_->hide();
  btnDetails_ = new QPushButton(QStringLiteral("&Details"), this);
  btnDetails_->setObjectName(QStringLiteral("btnDetails"));
  btnDetails_->setCheckable(true);
  btnDetails_->setAutoDefault(false);
  btnDetails_->setToolTip(QStringLiteral("Show the program's log that the report includes"));
  connect(btnDetails_, &QPushButton::toggled, memLog_, &QWidget::setVisible);

  lblStatus_ = new QLabel(this);
  lblStatus_->setObjectName(QStringLiteral("lblStatus"));
  lblStatus_->setWordWrap(true);
  lblStatus_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lblStatus_->hide();
  barSending_ = new QProgressBar(this);
  barSending_->setObjectName(QStringLiteral("barSending"));
  barSending_->setRange(0, 0);  // busy: the service's answer has no known length
  barSending_->setTextVisible(false);
  barSending_->setMaximumHeight(lblStatus_->sizeHint().height());
  barSending_->hide();
  btnSend_ = new QPushButton(QStringLiteral("Send Report"), this);
  btnSend_->setObjectName(QStringLiteral("btnSend"));
  btnSend_->setDefault(true);
  btnClose_ = new QPushButton(QStringLiteral("Close"), this);
  btnClose_->setObjectName(QStringLiteral("btnClose"));
  btnClose_->setAutoDefault(false);
  connect(btnSend_, &QPushButton::clicked, this, [this] { Send(false); });
  connect(btnClose_, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(lblNotice_);
  buttons->addStretch(1);
  buttons->addWidget(btnDetails_);
  buttons->addWidget(btnSend_);
  buttons->addWidget(btnClose_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblMessage_);
  layout->addWidget(chkIncludeScreenshot_);
  layout->addWidget(imgScreenshot_, 2);
  layout->addWidget(chkIncludeLog_);
  layout->addWidget(memLog_, 3);
  layout->addWidget(lblStatus_);
  layout->addWidget(barSending_);
  layout->addLayout(buttons);
  resize(560, 520);
}

// The finish callback given to the worker in Send captures this, so a running request is cancelled
// before the window's members are destroyed.
TExceptionReportDlg::~TExceptionReportDlg() { StopSending(); }

void TExceptionReportDlg::StopSending() { sender_.Cancel(); }

// A released click on the preview opens the screenshot file through the settings' opener. The
// event still goes on to the base class either way.
bool TExceptionReportDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == imgScreenshot_ && event->type() == QEvent::MouseButtonRelease && !screenshotPath_.empty())
    OpenWithShell(this, settings_.Opener, QUrl::fromLocalFile(Q(screenshotPath_)));
  return QDialog::eventFilter(watched, event);
}

void TExceptionReportDlg::reject() {
  StopSending();
  QDialog::reject();
}

// Once shown, the status label stays visible, but its text is set only on entering busy; leaving
// busy keeps the old text until the caller writes the outcome. The screenshot box comes back only
// when a preview pixmap was loaded.
void TExceptionReportDlg::SetBusy(bool busy) {
  btnSend_->setEnabled(!busy);
  lblNotice_->setEnabled(!busy);
  chkIncludeScreenshot_->setEnabled(!busy && !imgScreenshot_->pixmap().isNull());
  chkIncludeLog_->setEnabled(!busy);
  lblStatus_->setVisible(true);
  barSending_->setVisible(busy);
  if (busy) lblStatus_->setText(QStringLiteral("Sending the report ..."));
}

// A second request while one runs is ignored. With no report address the report is written at once
// and the window stays open with Send disabled; a failed save warns and leaves everything enabled
// so the user can retry.
void TExceptionReportDlg::Send(bool closeWhenSent) {
  if (Sending()) return;
  report_.PrepareSend(screenshotPath_, chkIncludeScreenshot_->isChecked(), chkIncludeLog_->isChecked());
  if (settings_.ReportUrl.empty()) {
    std::string folder;
    try {
      folder = SaveReport(settings_.ReportsFolder, report_.Fields());
    } catch (const std::exception& error) {
      QMessageBox::warning(this, windowTitle(), Q(error.what()));
      return;
    }
    lblStatus_->setText(QStringLiteral("No report address is set, so the report was saved in %1").arg(Q(folder)));
    lblStatus_->show();
    btnSend_->setEnabled(false);
    lblNotice_->setEnabled(false);
    btnClose_->setDefault(true);
    return;
  }
  closeWhenSent_ = closeWhenSent;
  SetBusy(true);
  // The job captures copies of the address and fields rather than this, and hands PostReport the
  // job's stop object; only the finish callback comes back to the dialog.
  sender_.Start([url = settings_.ReportUrl, fields = report_.Fields()](
                    const TWorker::TJob& job) { return PostReport(url, fields, &job.Stop()); },
                [this](TWorkResult<std::string> answer) { SendFinished(std::move(answer)); });
}

// A failure re-enables Send through SetBusy(false), so the user can try again. A success stores
// the answer, decoded as UTF-8 over its full byte length, disables Send and, when the notice link
// started it, closes the dialog as accepted.
void TExceptionReportDlg::SendFinished(TWorkResult<std::string> answer) {
  SetBusy(false);
  if (answer.Failed()) {
    lblStatus_->setText(QStringLiteral("The report was not sent."));
    QMessageBox::warning(this, windowTitle(), Q(answer.ErrorText()));
    return;
  }
  const std::string& text = answer.Value();
  answer_ = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  lblStatus_->setText(QStringLiteral("The report was sent. Thank you."));
  btnSend_->setEnabled(false);
  if (closeWhenSent_) accept();
}

// The screenshot is taken before the dialog exists, so it shows the window that was active when
// the error came. The answer window has no parent and deletes itself on close, so it outlives both
// this function and the dialog.
void TExceptionReportDlg::ShowReport(const std::string& message, const TReportSettings& settings) {
  const std::string screenshot = SaveScreenshot(settings.DataFolder);
  TExceptionReportDlg dialog(message, screenshot, settings, QApplication::activeWindow());
  dialog.exec();
  if (dialog.Answer().isEmpty()) return;
  auto* browser = new TWebBrowserForm(dialog.Answer(), settings.Opener);
  browser->setAttribute(Qt::WA_DeleteOnClose);
  browser->show();
}

}  // namespace pentra
