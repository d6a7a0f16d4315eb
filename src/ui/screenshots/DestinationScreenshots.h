#pragma once
// The set-table page and the table windows for "make screenshots": the page with the
// example's field map matched and a column of ambiguous dates, "Create Table" in its form
// and SQL views, "Sql Message", and the read-only structure of the example's table.
#include <functional>
#include <string>

class QWidget;

namespace pentra {

class TDBObjectFactory;

void CaptureDestinationWindows(QWidget& mainWindow, TDBObjectFactory& database, const std::string& folder,
                               const std::string& examples, const std::function<void(QWidget&, const char*)>& capture);

}  // namespace pentra
