/*
 * Connects the error limit, the log file and the keep-unconvertible check box to
 * TConvertMiscOptions. InitUI registers named events in a TDataConvertView, connects each
 * control's Qt signal to fire its event, hands the view to the controller, and then proposes the
 * day's default log file. Each change notifies the view. A log file that CheckLogFile refuses is
 * reported and cleared. Load and Save copy the three values between the controls and the options.
 */
#include "ui/wizard/MiscController.h"

#include <ctime>

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QToolButton>

#include "session/ConvertMiscOptions.h"
#include "ui/wizard/PartPackages.h"
#include "wizard/MiscSettings.h"

namespace pentra {

TConvertMiscUIPackage& TConvertMiscController::Controls() { return PackageAs<TConvertMiscUIPackage>(); }

void TConvertMiscController::InitUI() {
  TConvertMiscUIPackage& controls = Controls();
  // Read only, so the text changes only through Browse, loading or the default.
  controls.edtLogFile->setReadOnly(true);
  controls.edtErrorsToAllow->setValue(0);
  auto view = std::make_unique<TDataConvertView>();
  view->RegisterEvent("edtLogFile", "OnChange", [this] { LogFileChanged(); });
  view->RegisterEvent("edtErrorsToAllow", "OnChange", [this] { View()->NotifyChange(); });
  view->RegisterEvent("chkKeepUnconvertible", "OnClick", [this] { View()->NotifyChange(); });
  // The raw pointer is taken before the view is moved into SetView; the object it points to does
  // not move.
  TDataConvertView* events = view.get();
  QObject::connect(controls.edtLogFile, &QLineEdit::textChanged, controls.edtLogFile,
                   [events] { events->Fire("edtLogFile", "OnChange"); });
  QObject::connect(controls.edtErrorsToAllow, &QSpinBox::valueChanged, controls.edtErrorsToAllow,
                   [events] { events->Fire("edtErrorsToAllow", "OnChange"); });
  QObject::connect(controls.chkKeepUnconvertible, &QCheckBox::toggled, controls.chkKeepUnconvertible,
                   [events] { events->Fire("chkKeepUnconvertible", "OnClick"); });
  // Without the browse button the field keeps only the default or the loaded file.
  if (controls.btnLogFile) QObject::connect(controls.btnLogFile, &QToolButton::clicked, controls.btnLogFile, [this] { Browse(); });
  SetView(std::move(view));
  try {
    // The signals are already connected, so this text goes through LogFileChanged and its check.
    // If DefaultLogFile throws, a warning is shown and the field stays as it was.
    controls.edtLogFile->setText(QString::fromStdString(DefaultLogFile(LocalDay(std::time(nullptr)))));
  } catch (const std::exception& error) {
    QMessageBox::warning(controls.edtLogFile->window(), QStringLiteral("Pentravisor"), QString::fromUtf8(error.what()));
  }
}

void TConvertMiscController::Browse() {
  QLineEdit* edit = Controls().edtLogFile;
  // An existing log file is accepted without an overwrite prompt. Cancelling returns an empty
  // name, which leaves the field unchanged.
  const QString file = QFileDialog::getSaveFileName(edit->window(), QStringLiteral("Log File"), edit->text(),
                                                    QStringLiteral("Log Files (*.log);;All Files (*)"), nullptr,
                                                    QFileDialog::DontConfirmOverwrite);
  if (!file.isEmpty()) edit->setText(file);
}

void TConvertMiscController::LogFileChanged() {
  QLineEdit* edit = Controls().edtLogFile;
  const QString file = edit->text();
  if (!file.isEmpty()) {
    // CheckLogFile returns an empty string for an accepted file.
    if (const std::string error = CheckLogFile(file.toStdString()); !error.empty()) {
      QMessageBox::warning(edit->window(), QStringLiteral("Pentravisor"), QString::fromStdString(error));
      // Clearing fires textChanged again with empty text, which skips the check and notifies the
      // change.
      edit->clear();
      return;
    }
  }
  View()->NotifyChange();
}

void TConvertMiscController::LoadSessionOptions() {
  const auto& options = ModelAs<TConvertMiscOptions>();
  // Setting the controls fires their signals, so a loaded log file is checked like a chosen one.
  Controls().edtErrorsToAllow->setValue(options.ErrorsToAllow);
  Controls().edtLogFile->setText(QString::fromStdString(options.LogFile));
  Controls().chkKeepUnconvertible->setChecked(options.KeepUnconvertibleValues);
}

void TConvertMiscController::SaveSessionOptions() {
  auto& options = ModelAs<TConvertMiscOptions>();
  options.ErrorsToAllow = Controls().edtErrorsToAllow->value();
  options.LogFile = Controls().edtLogFile->text().toStdString();
  options.KeepUnconvertibleValues = Controls().chkKeepUnconvertible->isChecked();
}

}  // namespace pentra
