/*
 * Lets the user pick or type the column type used for text columns in created tables. The list and
 * the current choice come from LoadOptionChoice for the given creator. OK writes the chosen text
 * to the config file through ApplyDefaultFieldType; Cancel writes nothing.
 */
#include "ui/dialogs/LoadOptionDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "settings/LoadOptions.h"

namespace pentra {

TLoadOptionDlg::TLoadOptionDlg(const TTableCreator& creator, std::string configPath, QWidget* parent)
    : QDialog(parent), configPath_(std::move(configPath)), cbbDefaultFieldType_(new QComboBox(this)) {
  setObjectName(QStringLiteral("LoadOptionDlg"));
  setWindowTitle(QStringLiteral("Options"));
  cbbDefaultFieldType_->setObjectName(QStringLiteral("cbbDefaultFieldType"));
  cbbDefaultFieldType_->setEditable(true);
  // The box is editable but NoInsert, so a typed type is not added to the list, yet currentText
  // still returns it.
  cbbDefaultFieldType_->setInsertPolicy(QComboBox::NoInsert);
  cbbDefaultFieldType_->setMinimumContentsLength(24);
  const TLoadOptionChoice choice = LoadOptionChoice(creator);
  for (const std::string& item : choice.Items) cbbDefaultFieldType_->addItem(QString::fromStdString(item));
  // findText gives -1 when the stored choice is not among the items, which leaves no item
  // selected. An empty choice also clears the edit text so the box starts blank.
  cbbDefaultFieldType_->setCurrentIndex(cbbDefaultFieldType_->findText(QString::fromStdString(choice.Selected)));
  if (choice.Selected.empty()) cbbDefaultFieldType_->setEditText(QString());
  cbbDefaultFieldType_->setToolTip(QStringLiteral("Column type of text columns in the tables the program creates; empty for the built-in type"));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QFormLayout(this);
  layout->addRow(QStringLiteral("&Default Field Type"), cbbDefaultFieldType_);
  layout->addRow(buttons);
  setMinimumWidth(380);
}

// Whatever the box holds, blank included, is written before the dialog closes.
void TLoadOptionDlg::accept() {
  ApplyDefaultFieldType(configPath_, cbbDefaultFieldType_->currentText().toStdString());
  QDialog::accept();
}

}  // namespace pentra
