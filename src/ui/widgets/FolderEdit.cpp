#include "ui/widgets/FolderEdit.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace pentra {

TFolderEdit::TFolderEdit(QWidget* parent) : QWidget(parent), edit_(new QLineEdit(this)), browse_(new QToolButton(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(edit_, 1);
  layout->addWidget(browse_);
  browse_->setText(QStringLiteral("..."));
  browse_->setToolTip(QStringLiteral("Browse"));
  setFocusProxy(edit_);
  connect(browse_, &QToolButton::clicked, this, &TFolderEdit::Browse);
}

QString TFolderEdit::FolderName() const { return edit_->text(); }

void TFolderEdit::SetFolderName(const QString& folder) { edit_->setText(folder); }

void TFolderEdit::Browse() {
  const QString folder = QFileDialog::getExistingDirectory(this, QString(), FolderName().trimmed());
  if (folder.isEmpty()) return;
  SetFolderName(folder);
  emit FolderChosen();
}

}  // namespace pentra
