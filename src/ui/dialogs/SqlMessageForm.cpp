/*
 * Builds the whole "Sql Message" dialog in its constructor. A word-wrapped, mouse-selectable label
 * holds the message above a read-only SQL view, with a single Close button below. The label text
 * is red for an error and black otherwise. Close has the reject role, so exec() always returns
 * Rejected.
 */
#include "ui/dialogs/SqlMessageForm.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/widgets/SqlTextView.h"

namespace pentra {

TSqlMessageForm::TSqlMessageForm(const QString& message, const QString& sql, bool error, QWidget* parent)
    : QDialog(parent), txtMessage_(new QLabel(message, this)), edtSql_(new TSqlTextView(this)) {
  setObjectName(QStringLiteral("SqlMessageForm"));
  setWindowTitle(QStringLiteral("Sql Message"));
  txtMessage_->setObjectName(QStringLiteral("txtMessage"));
  txtMessage_->setWordWrap(true);
  txtMessage_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QPalette palette = txtMessage_->palette();
  // Only the label's own palette changes, so the SQL view and the button keep their normal
  // colours.
  palette.setColor(QPalette::WindowText, error ? QColor(Qt::red) : QColor(Qt::black));
  txtMessage_->setPalette(palette);
  edtSql_->setObjectName(QStringLiteral("edtSql"));
  edtSql_->SetSql(sql);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* close = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
  close->setObjectName(QStringLiteral("btnClose"));
  close->setDefault(true);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(txtMessage_);
  // Stretch factor 1 gives the SQL view all spare height when the dialog is enlarged.
  layout->addWidget(edtSql_, 1);
  layout->addWidget(buttons);
  resize(560, 320);
}

}  // namespace pentra
