#pragma once
// The packages of the summary and run pages: each finds its controls on the page it is
// bound to by their names. A missing required control raises "Can not find '" + name +
// "' in '" + page + "'"; optional controls are looked up without error.
#include <QString>
#include <QWidget>

#include "wizard/DataConvertController.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QToolButton;

namespace pentra {

// A package the window side binds to a page.
class TBoundUIPackage : public TUIPackage {
public:
  virtual void Bind(QWidget& page) = 0;

protected:
  template <typename W>
  static W* Find(QWidget& page, const char* name, bool required = true) {
    W* control = page.findChild<W*>(QString::fromLatin1(name));
    if (!control && required) MissingControl(page, name);
    return control;
  }

private:
  [[noreturn]] static void MissingControl(QWidget& page, const char* name);
};

// Binds a package to a page: every part of a composite package, nothing for an empty one.
void BindPackage(TUIPackage* package, QWidget* page);

class TConvertRowsSelectUIPackage : public TBoundUIPackage {
public:
  void Bind(QWidget& page) override;
  QComboBox* cbbConvertRows = nullptr;
  QSpinBox* edtConvertRows = nullptr;
  QSpinBox* edtSkipRows = nullptr;
  QLabel* lblSkipRows = nullptr;
};

class TConvertMiscUIPackage : public TBoundUIPackage {
public:
  void Bind(QWidget& page) override;
  QSpinBox* edtErrorsToAllow = nullptr;
  QLineEdit* edtLogFile = nullptr;
  QToolButton* btnLogFile = nullptr;  // optional: the browse button
  QCheckBox* chkKeepUnconvertible = nullptr;
};

class TGridPreviewUIPackage : public TBoundUIPackage {
public:
  void Bind(QWidget& page) override;
  QTableWidget* grdPreview = nullptr;
};

// The output and the row progress of a run page, and "View".
class TConvertExecuteUIPackage : public TBoundUIPackage {
public:
  void Bind(QWidget& page) override;
  QProgressBar* pbConvert = nullptr;
  QLabel* lblMessage = nullptr;
  QLabel* lblNotify = nullptr;
  QLabel* lblPercent = nullptr;
  QPlainTextEdit* memOutput = nullptr;
  QPushButton* btnView = nullptr;
};

// The run page of an N To 1 session adds the progress over the files.
class TNItemConvertExecuteUIPackage : public TConvertExecuteUIPackage {
public:
  void Bind(QWidget& page) override;
  QProgressBar* pbBatch = nullptr;
  QLabel* lblBatchMessage = nullptr;
  QLabel* lblBatchNotify = nullptr;
  QLabel* lblBatchPercent = nullptr;
};

}  // namespace pentra
