/*
 * Builds a dialog that shows the given text read-only in the system fixed font, with a Close
 * button under it. ShowText makes one on the stack and runs it modally, so it returns only after
 * the user closes it.
 */
#include "ui/sql/TextViewerForm.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace pentra {

TTextViewerForm::TTextViewerForm(const QString& text, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TextViewerForm"));
  setWindowTitle(QStringLiteral("Text"));
  memText_ = new QPlainTextEdit(this);
  memText_->setObjectName(QStringLiteral("memText"));
  memText_->setReadOnly(true);
  memText_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  memText_->setPlainText(text);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // The Close button has the reject role, so a press on it arrives through rejected and ends the
  // dialog.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(memText_);
  layout->addWidget(buttons);
  resize(560, 400);
}

void TTextViewerForm::ShowText(const QString& text, QWidget* parent) {
  TTextViewerForm form(text, parent);
  form.exec();
}

}  // namespace pentra
