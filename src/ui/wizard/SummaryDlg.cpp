/*
 * Builds the summary page. The top group shows the session's description in a read-only memo. The
 * settings group holds the row choice, the row and skip counts, the error limit, the log file with
 * its browse button, and the keep-unconvertible check box. Every control gets the object name the
 * packages look up. Derived pages insert extra groups between the two groups through
 * InsertAboveSettings.
 */
#include "ui/wizard/SummaryDlg.h"

#include <climits>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "session/ConvertSession.h"

namespace pentra {

namespace {

QSpinBox* NewCountField(const char* name, QWidget* parent) {
  auto* field = new QSpinBox(parent);
  field->setObjectName(QString::fromLatin1(name));
  // Counts range from 0 to INT_MAX; negative values cannot be entered.
  field->setRange(0, INT_MAX);
  field->setValue(0);
  field->setMinimumWidth(110);
  return field;
}

QLabel* NewLabel(const char* name, const char* caption, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(QString::fromLatin1(caption), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setBuddy(buddy);
  return label;
}

}  // namespace

TSummaryDlg::TSummaryDlg(QWidget* parent) : TWizardDlg(parent), memSummary_(new QPlainTextEdit(this)) {
  auto* summary = new QGroupBox(QStringLiteral("Summary"), this);
  summary->setObjectName(QStringLiteral("grpSummary"));
  memSummary_->setObjectName(QStringLiteral("memSummary"));
  memSummary_->setReadOnly(true);
  // The height is capped at 64 pixels, so the description takes little room and long lines scroll
  // instead of wrapping.
  memSummary_->setMaximumHeight(64);
  memSummary_->setLineWrapMode(QPlainTextEdit::NoWrap);
  (new QVBoxLayout(summary))->addWidget(memSummary_);
  WorkArea()->addWidget(summary);

  auto* settings = new QGroupBox(this);
  settings->setObjectName(QStringLiteral("grpSettings"));
  auto* grid = new QGridLayout(settings);
  auto* rows = new QComboBox(settings);
  rows->setObjectName(QStringLiteral("cbbConvertRows"));
  QSpinBox* count = NewCountField("edtConvertRows", settings);
  QSpinBox* skip = NewCountField("edtSkipRows", settings);
  QSpinBox* errors = NewCountField("edtErrorsToAllow", settings);
  auto* logFile = new QLineEdit(settings);
  logFile->setObjectName(QStringLiteral("edtLogFile"));
  auto* browse = new QToolButton(settings);
  browse->setObjectName(QStringLiteral("btnLogFile"));
  browse->setText(QStringLiteral("..."));
  browse->setToolTip(QStringLiteral("Browse"));
  auto* rowLine = new QHBoxLayout;
  rowLine->addWidget(rows);
  rowLine->addWidget(count);
  rowLine->addSpacing(16);
  // The buddy lets the label's mnemonic, Alt+S, move focus to the skip count.
  rowLine->addWidget(NewLabel("lblSkipRows", "&Skip Rows", skip, settings));
  rowLine->addWidget(skip);
  rowLine->addStretch(1);
  grid->addWidget(NewLabel("lblConvertRows", "Convert &Rows ", rows, settings), 0, 0);
  grid->addLayout(rowLine, 0, 1, 1, 2);
  grid->addWidget(NewLabel("lblErrorsToAllow", "&Errors to allow", errors, settings), 1, 0);
  auto* errorLine = new QHBoxLayout;
  errorLine->addWidget(errors);
  errorLine->addStretch(1);
  grid->addLayout(errorLine, 1, 1, 1, 2);
  // The label's buddy is the browse button because TConvertMiscController makes the field read
  // only.
  grid->addWidget(NewLabel("lblLogFile", "&Log File", browse, settings), 2, 0);
  grid->addWidget(logFile, 2, 1);
  grid->addWidget(browse, 2, 2);
  auto* keep = new QCheckBox(QStringLiteral("Store values their columns cannot &hold as they are"), settings);
  keep->setObjectName(QStringLiteral("chkKeepUnconvertible"));
  keep->setToolTip(QStringLiteral("Off: a text in a number column or a date that does not exist fails its row, "
                                  "which goes to the bad-row file. On: such values are stored as they came."));
  grid->addWidget(keep, 3, 1, 1, 2);
  grid->setColumnStretch(1, 1);
  WorkArea()->addWidget(settings);
  // The trailing stretch keeps the groups at the top when the page has more height.
  WorkArea()->addStretch(0);
  // The tab order runs from the row choice, through the counts and the error limit, to the browse
  // button and the check box.
  setTabOrder(rows, count);
  setTabOrder(count, skip);
  setTabOrder(skip, errors);
  setTabOrder(errors, browse);
  setTabOrder(browse, keep);
}

void TSummaryDlg::InsertAboveSettings(QWidget* widget, int stretch) {
  // Index 1 is right after the summary group, which the constructor adds first.
  WorkArea()->insertWidget(1, widget, stretch);
}

void TSummaryDlg::ShowSession(const TConvertSession& session) {
  // Windows line ends are turned into "\n" before display.
  memSummary_->setPlainText(QString::fromStdString(session.GetDescription()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

}  // namespace pentra
