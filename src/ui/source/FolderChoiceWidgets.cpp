/*
 * Adapts the folder page's Qt widgets to the view's TFolderChoiceControls. Each setter blocks the
 * widget's signals, so a value the view sets never comes back to it as a user event. Attach links
 * what the user does to view events, named by control and event. Post defers work to a later pass
 * of the event loop.
 */
#include "ui/source/FolderChoiceWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolTip>

#include "ui/source/FolderChoiceUIPackage.h"
#include "ui/widgets/FolderEdit.h"

namespace pentra {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The blocker lets the box's signals through again when it goes out of scope, after setChecked.
void SetChecked(QCheckBox* box, bool on) {
  const QSignalBlocker quiet(box);
  box->setChecked(on);
}

}  // namespace

void TFolderChoiceWidgets::Attach(TDataConvertView& view) {
  TDataConvertView* events = &view;
  // The inner line edit fires on every keystroke. This object is the context of each connection,
  // so the connections end when it is destroyed. chkWithoutExt and the move-to folder fire no
  // events.
  connect(c_.edtDataFolder->Edit(), &QLineEdit::textChanged, this, [events] { events->Fire("edtDataFolder", "OnChange"); });
  connect(c_.cbbFilter, &QComboBox::currentTextChanged, this, [events] { events->Fire("cbbFilter", "OnChange"); });
  connect(c_.chkRecursive, &QCheckBox::toggled, this, [events] { events->Fire("chkRecursive", "OnClick"); });
  connect(c_.chkFileNameAsColumn, &QCheckBox::toggled, this, [events] { events->Fire("chkFileNameAsColumn", "OnClick"); });
  connect(c_.chkMoveFiles, &QCheckBox::toggled, this, [events] { events->Fire("chkMoveFiles", "OnClick"); });
  connect(c_.btnPreview, &QPushButton::clicked, this, [events] { events->Fire("btnPreview", "OnClick"); });
}

std::string TFolderChoiceWidgets::DataFolder() const { return c_.edtDataFolder->FolderName().toStdString(); }

void TFolderChoiceWidgets::SetDataFolder(const std::string& folder) {
  // The inner edit is blocked because that is the widget Attach connected.
  const QSignalBlocker quiet(c_.edtDataFolder->Edit());
  c_.edtDataFolder->SetFolderName(Q(folder));
}

void TFolderChoiceWidgets::FocusDataFolder() { c_.edtDataFolder->setFocus(); }

void TFolderChoiceWidgets::SetFilterItems(const std::vector<std::string>& items) {
  const QSignalBlocker quiet(c_.cbbFilter);
  // The list is cleared and refilled under the block, so the passing changes of current text fire
  // no OnChange.
  c_.cbbFilter->clear();
  for (const std::string& item : items) c_.cbbFilter->addItem(Q(item));
}

std::string TFolderChoiceWidgets::Filter() const { return c_.cbbFilter->currentText().toStdString(); }

// A mask the list does not offer (from an older session) joins the list.
void TFolderChoiceWidgets::SetFilter(const std::string& filter) {
  const QSignalBlocker quiet(c_.cbbFilter);
  // Example: "*.dat", if missing, is appended first, so the second findText finds it and selects
  // it.
  if (c_.cbbFilter->findText(Q(filter)) < 0) c_.cbbFilter->addItem(Q(filter));
  c_.cbbFilter->setCurrentIndex(c_.cbbFilter->findText(Q(filter)));
}

bool TFolderChoiceWidgets::Recursive() const { return c_.chkRecursive->isChecked(); }
void TFolderChoiceWidgets::SetRecursive(bool on) { SetChecked(c_.chkRecursive, on); }
bool TFolderChoiceWidgets::FileNameAsColumn() const { return c_.chkFileNameAsColumn->isChecked(); }
void TFolderChoiceWidgets::SetFileNameAsColumn(bool on) { SetChecked(c_.chkFileNameAsColumn, on); }
bool TFolderChoiceWidgets::WithoutExt() const { return c_.chkWithoutExt->isChecked(); }
void TFolderChoiceWidgets::SetWithoutExt(bool on) { SetChecked(c_.chkWithoutExt, on); }
// Only enables or disables the box; its checked state is left as it was.
void TFolderChoiceWidgets::EnableWithoutExt(bool enabled) { c_.chkWithoutExt->setEnabled(enabled); }
bool TFolderChoiceWidgets::MoveFiles() const { return c_.chkMoveFiles->isChecked(); }
void TFolderChoiceWidgets::SetMoveFiles(bool on) { SetChecked(c_.chkMoveFiles, on); }

std::string TFolderChoiceWidgets::MoveToFolder() const { return c_.edtMoveToFolder->FolderName().toStdString(); }

void TFolderChoiceWidgets::SetMoveToFolder(const std::string& folder) {
  const QSignalBlocker quiet(c_.edtMoveToFolder->Edit());
  c_.edtMoveToFolder->SetFolderName(Q(folder));
}

void TFolderChoiceWidgets::EnableMoveToFolder(bool enabled) {
  c_.edtMoveToFolder->setEnabled(enabled);
  // The caption is greyed out together with the edit.
  c_.lblMoveToFolder->setEnabled(enabled);
}

void TFolderChoiceWidgets::FocusMoveToFolder() { c_.edtMoveToFolder->setFocus(); }
void TFolderChoiceWidgets::EnablePreview(bool enabled) { c_.btnPreview->setEnabled(enabled); }
void TFolderChoiceWidgets::ShowFileCount(const std::string& text) { c_.lblFileCount->setText(Q(text)); }
void TFolderChoiceWidgets::ShowFirstFile(const std::string& text) { c_.lblFirstFile->setText(Q(text)); }

void TFolderChoiceWidgets::ShowPreviewHint(const std::string& text, int milliseconds) {
  QPushButton* button = c_.btnPreview;
  // Empty text hides any hint that is showing.
  if (text.empty()) {
    QToolTip::hideText();
    return;
  }
  // The hint appears below the middle of the button's lower edge. It is tied to the button's
  // rectangle and lasts for milliseconds.
  QToolTip::showText(button->mapToGlobal(QPoint(button->width() / 2, button->height())), Q(text), button,
                     button->rect(), milliseconds);
}

void TFolderChoiceWidgets::ShowMessage(const std::string& text) {
  QMessageBox::warning(c_.Page, QStringLiteral("Pentravisor"), Q(text));
}

void TFolderChoiceWidgets::Post(std::function<void()> call) {
  // The call runs on a later pass of the event loop, after the current handler returns. Qt drops
  // it if this object is destroyed before then.
  QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

}  // namespace pentra
