#pragma once
// The batch-file dialog for the example session, the task list with two tasks, and the
// schedule page of the new-task wizard, for "make screenshots". The tasks live in a stand-in
// crontab inside folder: the user's own crontab is never read or changed.
#include <functional>
#include <string>

class QWidget;

namespace pentra {

class TDBObjectFactory;

// capture(window, name) writes the window as name.png; folder: where the example database
// lives; examples: the bundled examples.
void CaptureAutomationWindows(QWidget& mainWindow, TDBObjectFactory& database, const std::string& folder,
                              const std::string& examples, const std::function<void(QWidget&, const char*)>& capture);

}  // namespace pentra
