/*
 * Binds each package to its page by looking up its controls by object name. Find throws an Error
 * through MissingControl for a missing required control. An optional control that is missing is
 * left null. The N To 1 run package binds the base controls first, then its batch controls.
 */
#include "ui/wizard/PartPackages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

#include "app/Error.h"

namespace pentra {

void TBoundUIPackage::MissingControl(QWidget& page, const char* name) {
  // The message names the control and the page's objectName.
  throw Error("Can not find '" + std::string(name) + "' in '" + page.objectName().toStdString() + "'");
}

void BindPackage(TUIPackage* package, QWidget* page) {
  if (!package || !page) return;
  // A null package or page does nothing, and a package not derived from TBoundUIPackage is left
  // unbound.
  if (auto* bound = dynamic_cast<TBoundUIPackage*>(package)) bound->Bind(*page);
}

void TConvertRowsSelectUIPackage::Bind(QWidget& page) {
  cbbConvertRows = Find<QComboBox>(page, "cbbConvertRows");
  edtConvertRows = Find<QSpinBox>(page, "edtConvertRows");
  edtSkipRows = Find<QSpinBox>(page, "edtSkipRows");
  lblSkipRows = Find<QLabel>(page, "lblSkipRows");
}

void TConvertMiscUIPackage::Bind(QWidget& page) {
  edtErrorsToAllow = Find<QSpinBox>(page, "edtErrorsToAllow");
  edtLogFile = Find<QLineEdit>(page, "edtLogFile");
  // Not required, so btnLogFile may stay null; TConvertMiscController checks it before connecting.
  btnLogFile = Find<QToolButton>(page, "btnLogFile", false);
  chkKeepUnconvertible = Find<QCheckBox>(page, "chkKeepUnconvertible");
}

void TGridPreviewUIPackage::Bind(QWidget& page) { grdPreview = Find<QTableWidget>(page, "grdPreview"); }

void TConvertExecuteUIPackage::Bind(QWidget& page) {
  pbConvert = Find<QProgressBar>(page, "pbConvert");
  lblMessage = Find<QLabel>(page, "lblMessage");
  lblNotify = Find<QLabel>(page, "lblNotify");
  lblPercent = Find<QLabel>(page, "lblPercent");
  memOutput = Find<QPlainTextEdit>(page, "memOutput");
  btnView = Find<QPushButton>(page, "btnView");
}

void TNItemConvertExecuteUIPackage::Bind(QWidget& page) {
  // The base controls are found first, so a missing row control is reported before any batch
  // control.
  TConvertExecuteUIPackage::Bind(page);
  pbBatch = Find<QProgressBar>(page, "pbBatch");
  lblBatchMessage = Find<QLabel>(page, "lblBatchMessage");
  lblBatchNotify = Find<QLabel>(page, "lblBatchNotify");
  lblBatchPercent = Find<QLabel>(page, "lblBatchPercent");
}

}  // namespace pentra
