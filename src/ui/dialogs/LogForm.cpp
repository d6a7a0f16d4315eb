/*
 * Shows the given log text in a TLogView with a single Close button that rejects the dialog. The
 * text is set once in the constructor and is not refreshed while the window is open.
 */
#include "ui/dialogs/LogForm.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/widgets/LogView.h"

namespace pentra {

TLogForm::TLogForm(const QString& logText, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("LogForm"));
  setWindowTitle(QStringLiteral("Log"));
  auto* memLog = new TLogView(this);
  memLog->setObjectName(QStringLiteral("memLog"));
  memLog->SetLog(logText);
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
