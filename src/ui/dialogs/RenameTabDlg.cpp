/*
 * Asks for a new tab name. The old name, trimmed, appears in a read-only box and again in the
 * editable box; NewName returns the edited text trimmed.
 */
#include "ui/dialogs/RenameTabDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace pentra {

TRenameTabDlg::TRenameTabDlg(const QString& currentName, QWidget* parent)
    : QDialog(parent), edtNewName_(new QLineEdit(this)) {
  setObjectName(QStringLiteral("RenameTabDlg"));
  setWindowTitle(QStringLiteral("Rename Tab Name"));
  auto* edtCurrentName = new QLineEdit(currentName.trimmed(), this);
  edtCurrentName->setObjectName(QStringLiteral("edtCurrentName"));
  edtCurrentName->setReadOnly(true);
  edtNewName_->setObjectName(QStringLiteral("edtNewName"));
  // The whole name is preselected and the box is focused, so typing replaces it at once.
  edtNewName_->setText(currentName.trimmed());
  edtNewName_->selectAll();
  edtNewName_->setMinimumWidth(260);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QFormLayout(this);
  layout->addRow(QStringLiteral("Current Name"), edtCurrentName);
  layout->addRow(QStringLiteral("&New Name"), edtNewName_);
  layout->addRow(buttons);
  edtNewName_->setFocus();
}

// Trimming here means a name made only of spaces comes back empty.
QString TRenameTabDlg::NewName() const { return edtNewName_->text().trimmed(); }

}  // namespace pentra
