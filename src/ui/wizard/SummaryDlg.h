#pragma once
// The summary page: the session's description, which rows to import, the error limit and
// the log file. TSimpleSummaryDlg is the page of destinations without a preview.
#include "ui/wizard/WizardDlg.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;

namespace pentra {

class TSummaryDlg : public TWizardDlg {
  Q_OBJECT
public:
  explicit TSummaryDlg(QWidget* parent = nullptr);
  // "From : ..." and "To : ..." on two lines.
  void ShowSession(const TConvertSession& session) override;

protected:
  // Pages with more to show put it above the settings.
  void InsertAboveSettings(QWidget* widget, int stretch);

private:
  QPlainTextEdit* memSummary_;
};

class TSimpleSummaryDlg : public TSummaryDlg {
  Q_OBJECT
public:
  using TSummaryDlg::TSummaryDlg;
};

}  // namespace pentra
