#pragma once
// "Error Message": an unexpected error with a screenshot of the window it happened in and
// the debug log behind "Details"; "Send Report" posts them to the maker's report service on a worker thread,
// or saves them into a folder when the program has no report address.
#include <memory>
#include <string>

#include <QDialog>

#include "app/Worker.h"
#include "report/ExceptionReport.h"
#include "ui/common/ShellOpener.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace pentra {

class TLogView;

// Where a report goes and what it tells about the system.
struct TReportSettings {
  std::string ReportUrl;   // empty: reports are saved under ReportsFolder
  std::string DataFolder;  // the screenshot is written here
  std::string ReportsFolder;
  std::string SystemInfo;
  TShellOpener Opener = DesktopOpen;
};

class TExceptionReportDlg : public QDialog {
  Q_OBJECT
public:
  // screenshotPath: the screenshot of the active window, empty when there was none.
  TExceptionReportDlg(const std::string& message, const std::string& screenshotPath, TReportSettings settings,
                      QWidget* parent = nullptr);
  ~TExceptionReportDlg() override;

  // The service's answer to a sent report; empty until one came.
  const QString& Answer() const { return answer_; }
  bool Sending() const { return sender_.Busy(); }

  // "Send Report", and the notice label, which closes the window once the report is sent.
  void Send(bool closeWhenSent);

  // The whole flow of an error: the screenshot of the active window, this window modally,
  // then the service's answer, when there is one, in the "Web Browser" window.
  static void ShowReport(const std::string& message, const TReportSettings& settings);

  // Closing while the report is on its way ends the request first.
  void reject() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void SendFinished(TWorkResult<std::string> answer);
  // Ends a running request and forgets it; its result is not shown.
  void StopSending();
  void SetBusy(bool busy);

  TExceptionReport report_;
  std::string screenshotPath_;
  TReportSettings settings_;
  QString answer_;
  bool closeWhenSent_ = false;

  TWorker sender_;  // busy while a report is on its way

  QLabel* lblMessage_;
  QLabel* lblNotice_;
  QCheckBox* chkIncludeScreenshot_;
  QLabel* imgScreenshot_;
  QCheckBox* chkIncludeLog_;
  TLogView* memLog_;
  QPushButton* btnDetails_;
  QLabel* lblStatus_;
  QProgressBar* barSending_;
  QPushButton* btnSend_;
  QPushButton* btnClose_;
};

}  // namespace pentra
