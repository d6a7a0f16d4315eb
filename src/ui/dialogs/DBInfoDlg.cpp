/*
 * Shows, in a text box, the text GetDBInfoText builds from the source and target logons. A Copy
 * button puts that text on the clipboard and a Close button rejects the dialog. The whole window
 * is built in the constructor and nothing in it changes afterwards.
 */
#include "ui/dialogs/DBInfoDlg.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "db/DBInfo.h"

namespace pentra {

TDBInfoDlg::TDBInfoDlg(const TDBLogon* source, const TDBLogon* target, QWidget* parent)
    : QDialog(parent), memInfo_(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("DBInfoDlg"));
  setWindowTitle(QStringLiteral("Database Information"));
  memInfo_->setObjectName(QStringLiteral("memInfo"));
  memInfo_->setReadOnly(true);
  // Windows line ends become plain line feeds before display, so both the box and the text Copy
  // puts on the clipboard hold single \n breaks.
  memInfo_->setPlainText(QString::fromStdString(GetDBInfoText(source, target)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* copy = buttons->addButton(QStringLiteral("&Copy"), QDialogButtonBox::ActionRole);
  copy->setObjectName(QStringLiteral("btnCopy"));
  QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
  close->setObjectName(QStringLiteral("btnClose"));
  close->setDefault(true);
  connect(copy, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(memInfo_->toPlainText()); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(memInfo_);
  layout->addWidget(buttons);
  resize(420, 240);
}

}  // namespace pentra
