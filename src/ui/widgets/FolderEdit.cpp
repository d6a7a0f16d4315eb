/*
 * A folder picker: the browse button opens the folder dialog at the box's current text and, when a
 * folder is chosen, writes it back and emits FolderChosen.
 */
#include "ui/widgets/FolderEdit.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QToolButton>

#include "ui/widgets/BrowseBox.h"

namespace pentra {

TFolderEdit::TFolderEdit(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), browse_(LayOutBrowseBox(*this, *edit_)) {
  connect(browse_, &QToolButton::clicked, this, &TFolderEdit::Browse);
}

QString TFolderEdit::FolderName() const { return edit_->text(); }

void TFolderEdit::SetFolderName(const QString& folder) { edit_->setText(folder); }

void TFolderEdit::Browse() {
  const QString folder = QFileDialog::getExistingDirectory(this, QString(), FolderName().trimmed());
  // The dialog returns an empty name on cancel, so nothing changes then.
  if (folder.isEmpty()) return;
  SetFolderName(folder);
  emit FolderChosen();
}

}  // namespace pentra
