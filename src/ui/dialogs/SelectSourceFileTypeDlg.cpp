/*
 * Asks whether the conversion source is a file or a URL and reports the choice as the string File
 * or Url. File is checked at start.
 */
#include "ui/dialogs/SelectSourceFileTypeDlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pentra {

TSelectSourceFileTypeDlg::TSelectSourceFileTypeDlg(QWidget* parent)
    : QDialog(parent), rbFile_(new QRadioButton(QStringLiteral("&File"))), rbUrl_(new QRadioButton(QStringLiteral("&Url"))) {
  setObjectName(QStringLiteral("SelectSourceFileTypeDlg"));
  setWindowTitle(QStringLiteral("Select Convert Type"));
  rbFile_->setObjectName(QStringLiteral("rbFile"));
  rbUrl_->setObjectName(QStringLiteral("rbUrl"));
  rbFile_->setChecked(true);
  auto* from = new QGroupBox(QStringLiteral("From"), this);
  from->setObjectName(QStringLiteral("grpFrom"));
  auto* choices = new QVBoxLayout(from);
  choices->addWidget(rbFile_);
  choices->addWidget(rbUrl_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(from);
  layout->addWidget(buttons);
  setMinimumWidth(280);
}

// Since the two buttons are exclusive and one starts checked, anything other than Url reads as
// File.
QString TSelectSourceFileTypeDlg::SourceStoreType() const {
  return rbUrl_->isChecked() ? QStringLiteral("Url") : QStringLiteral("File");
}

}  // namespace pentra
