/*
 * A file picker made of a name box and a browse button. The filter stored by SetFilter becomes
 * QFileDialog filters through QtFileFilter, and the dialog opens at the box's current file. A pick
 * replaces the box text and emits FileChosen.
 */
#include "ui/widgets/FileEdit.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolButton>

#include "app/FileFilter.h"
#include "ui/widgets/BrowseBox.h"

namespace pentra {

QString QtFileFilter(const QString& filter) {
  QStringList entries;
  // Each entry from DialogFileFilters becomes one dialog filter, joined with the ";;" separator
  // QFileDialog expects.
  for (const std::string& entry : DialogFileFilters(filter.toStdString())) entries << QString::fromStdString(entry);
  return entries.join(QStringLiteral(";;"));
}

TFileEdit::TFileEdit(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), browse_(LayOutBrowseBox(*this, *edit_)) {
  connect(browse_, &QToolButton::clicked, this, &TFileEdit::Browse);
}

void TFileEdit::SetFilter(const QString& filter, const QString& defaultExtension) {
  filter_ = filter;
  defaultExtension_ = defaultExtension;
}

QString TFileEdit::FileName() const { return edit_->text(); }

void TFileEdit::SetFileName(const QString& fileName) { edit_->setText(fileName); }

void TFileEdit::Browse() {
  QFileDialog dialog(this);
  if (saveMode_)
    dialog.setAcceptMode(QFileDialog::AcceptSave);
  else
    dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(QtFileFilter(filter_));
  dialog.setDefaultSuffix(defaultExtension_);
  // A blank box leaves the dialog in its default folder. Otherwise it opens in the file's folder,
  // with a relative name resolved against the working directory, and the file preselected.
  if (const QFileInfo current(FileName().trimmed()); !FileName().trimmed().isEmpty()) {
    dialog.setDirectory(current.absolutePath());
    dialog.selectFile(current.fileName());
  }
  // A cancel, or an accept with no file, leaves the box and the signal alone.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  SetFileName(dialog.selectedFiles().constFirst());
  emit FileChosen(FileName());
}

}  // namespace pentra
