/*
 * Under the program's own application, the error is thrown from a call queued on the event loop,
 * so it escapes an event and reaches the error report. Any other application shows it in a
 * critical message box over page.
 */
#include "ui/source/ErrorReport.h"

#include <QMessageBox>

#include "app/Error.h"
#include "ui/common/GuiApplication.h"

namespace pentra {

void ReportPageError(QWidget* page, const std::string& text) {
  if (dynamic_cast<TGuiApplication*>(qApp)) {
    QMetaObject::invokeMethod(qApp, [text] { throw Error(text); }, Qt::QueuedConnection);
    return;
  }
  QMessageBox::critical(page, QStringLiteral("Pentravisor"), QString::fromStdString(text));
}

}  // namespace pentra
