/*
 * Opens a file in a modal dialog whose whole area is a code editor. The bytes are read as UTF-8,
 * and the highlighting comes from the language the file's name maps to.
 */
#include "ui/sql/FileViewerForm.h"

#include <Qsci/qsciscintilla.h>

#include <QFile>
#include <QVBoxLayout>

#include "ui/sql/CodeEditor.h"

namespace pentra {

TFileViewerForm::TFileViewerForm(const QString& path, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FileViewerForm"));
  setWindowTitle(path);
  edtFile_ = NewCodeEditor(LanguageOfFile(path.toStdString()), this);
  edtFile_->setObjectName(QStringLiteral("edtFile"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edtFile_);
  QFile file(path);
  if (file.open(QIODevice::ReadOnly))
    edtFile_->setText(QString::fromUtf8(file.readAll()));
  else
    edtFile_->setText(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
  resize(624, 442);
}

void TFileViewerForm::ShowFile(const QString& path, QWidget* parent) {
  // A local dialog: exec blocks until the user closes it, and the form is destroyed on return.
  TFileViewerForm form(path, parent);
  form.exec();
}

}  // namespace pentra
