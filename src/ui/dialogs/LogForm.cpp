#include "ui/dialogs/LogForm.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace pentra {

TLogForm::TLogForm(const QString& logText, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("LogForm"));
  setWindowTitle(QStringLiteral("Log"));
  auto* memLog = new QPlainTextEdit(this);
  memLog->setObjectName(QStringLiteral("memLog"));
  memLog->setReadOnly(true);
  memLog->setLineWrapMode(QPlainTextEdit::NoWrap);
  memLog->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  memLog->setPlainText(logText);
  memLog->verticalScrollBar()->setValue(memLog->verticalScrollBar()->maximum());
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
  close->setObjectName(QStringLiteral("btnClose"));
  close->setDefault(true);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(memLog);
  layout->addWidget(buttons);
  resize(820, 480);
}

}  // namespace pentra
