/*
 * Opens a modeless window that shows a script file as read-only, unwrapped, fixed-width text.
 * WA_DeleteOnClose makes the window delete itself when closed, so the caller keeps no pointer to
 * it.
 */
#include "ui/automation/ScriptViewer.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace pentra {

void ShowScriptFile(QWidget* parent, const QString& fileName) {
  auto* window = new QDialog(parent);
  window->setObjectName(QStringLiteral("ScriptViewer"));
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle(QFileInfo(fileName).fileName() + QStringLiteral(" - ") + fileName);
  auto* text = new QPlainTextEdit(window);
  text->setObjectName(QStringLiteral("memText"));
  text->setReadOnly(true);
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  QFile file(fileName);
  // A file that can not be opened does not fail the call: the window still opens, with the error
  // text in place of the content.
  if (file.open(QIODevice::ReadOnly))
    text->setPlainText(QString::fromUtf8(file.readAll()));
  else
    text->setPlainText(QStringLiteral("Can not read ") + fileName + QStringLiteral(": ") + file.errorString());
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, window);
  // Close emits rejected; close() then deletes the window through WA_DeleteOnClose.
  QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QDialog::close);
  auto* layout = new QVBoxLayout(window);
  layout->addWidget(text);
  layout->addWidget(buttons);
  window->resize(640, 240);
  window->show();
}

}  // namespace pentra
