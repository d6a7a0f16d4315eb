#pragma once
// The import wizard's windows for "make screenshots": the start dialog, "Select Convert
// Type", the summary page of the example session with its preview, and the run page while
// a larger copy of the example goes in and after the example's own import.
#include <functional>
#include <string>

class QWidget;

namespace pentra {

class TDBObjectFactory;

// capture(window, name) writes the window as name.png. folder: where the example database
// lives; examples: the bundled examples.
void CaptureWizardWindows(QWidget& mainWindow, TDBObjectFactory& database, const std::string& folder,
                          const std::string& examples, const std::function<void(QWidget&, const char*)>& capture);

}  // namespace pentra
