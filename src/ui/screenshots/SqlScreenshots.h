#pragma once
// The SQL windows for "make screenshots": a query window with its result grid, one with a
// script's messages and its red error, the "Text" window and the file window on the example.
#include <functional>
#include <string>

class QWidget;

namespace pentra {

class TDBObjectFactory;
class TMainForm;
class TRegistryStore;

// capture(window, name) writes the window as name.png; examples: the bundled examples.
void CaptureSqlWindows(TMainForm& mainWindow, TDBObjectFactory& database, TRegistryStore& store,
                       const std::string& examples, const std::function<void(QWidget&, const char*)>& capture);

}  // namespace pentra
