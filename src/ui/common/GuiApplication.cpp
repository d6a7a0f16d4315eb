/*
 * Wraps Qt's event delivery in a try block, so an exception thrown while any event is handled is
 * reported instead of leaving notify.
 */
#include "ui/common/GuiApplication.h"

#include <exception>

#include "app/Log.h"

namespace pentra {

TGuiApplication::TGuiApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TGuiApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    Report(error.what());
  } catch (...) {
    Report("Unknown exception");
  }
  // Reached only after an exception; false tells Qt the event was not handled.
  return false;
}

void TGuiApplication::Report(const std::string& message) {
  // Without a handler, the message goes straight to the global log.
  if (!errorHandler_) {
    TLog::Global().Error(message);
    return;
  }
  try {
    errorHandler_(message);
  } catch (const std::exception& error) {
    // The report itself failed: both messages stay in the logs.
    TLog::Global().Error(message);
    TLog::Global().Error(error.what());
  }
}

}  // namespace pentra
