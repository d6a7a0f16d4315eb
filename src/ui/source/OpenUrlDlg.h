#pragma once
// The URL page of a 1 To 1 import: "Url:", "Save To: " (proposed from the address), "Save
// File" and "Stop", and the download's progress. The download runs on a worker thread;
// TUrlPage decides what the page does.
#include <memory>

#include "ui/wizard/WizardDlg.h"
#include "wizard/UrlPage.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace pentra {

class TOpenUrlDlg : public TWizardDlg, public TUrlControls {
  Q_OBJECT
public:
  explicit TOpenUrlDlg(QWidget* parent = nullptr);
  ~TOpenUrlDlg() override;

  // The wizard's side.
  void ShowUrl(const std::string& url, const std::string& file) override;
  bool AcceptUrl(std::string& file, std::string& url) override;

  TUrlPage& Page() { return *page_; }

  // The page's controls.
  std::string Url() const override;
  void SetUrl(const std::string& url) override;
  void FocusUrl() override;
  std::string SaveTo() const override;
  void SetSaveTo(const std::string& file) override;
  void FocusSaveTo() override;
  void ShowSaving(bool saving) override;
  void ShowProgress(const TProgressState& progress) override;
  void ShowMessage(const std::string& text) override;
  void ReportError(const std::string& text) override;
  void GoOn() override;
  void Post(std::function<void()> call) override;

public slots:
  // A download still running is stopped first.
  void reject() override;

private:
  void BrowseSaveTo();

  QLineEdit* edtUrl_;
  QLineEdit* edtSaveToFileName_;
  QPushButton* btnSaveFile_;
  QPushButton* btnStopSave_;
  QProgressBar* pgSaveFile_;
  QLabel* lblPercent_;
  QLabel* lblMessage_;
  QLabel* lblNotify_;
  std::unique_ptr<TUrlPage> page_;
};

}  // namespace pentra
