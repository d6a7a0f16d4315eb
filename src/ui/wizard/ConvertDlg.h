#pragma once
// The run page: the output of the run and its progress, with "Back", "Stop", "Close",
// "Save Session" and "View". While the run goes only "Stop" is enabled.
#include "ui/wizard/WizardDlg.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;

namespace pentra {

class TConvertDlg : public TWizardDlg {
  Q_OBJECT
public:
  explicit TConvertDlg(QWidget* parent = nullptr);

  void SetRunning() override;
  void SetFinished() override;

  QPushButton* StopButton() const { return btnStop_; }
  QPushButton* CloseButton() const { return btnClose_; }
  QPushButton* SaveSessionButton() const { return btnSaveSession_; }
  QPushButton* ViewButton() const { return btnView_; }
  // "View" is enabled after a run only when the destination can show its result.
  void SetCanView(bool canView) { canView_ = canView; }

protected:
  // One progress display: bar, information, status and percentage, named by prefix.
  QWidget* NewProgress(const QString& prefix, const QString& title);

private:
  QPushButton* btnStop_;
  QPushButton* btnClose_;
  QPushButton* btnSaveSession_;
  QPushButton* btnView_;
  bool canView_ = false;
};

class TOutputDlg : public TConvertDlg {
  Q_OBJECT
public:
  explicit TOutputDlg(QWidget* parent = nullptr);
};

}  // namespace pentra
