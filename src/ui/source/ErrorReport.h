#pragma once
// Errors of a page's work that the user must hear of: the program's error report takes them
// as any error that escapes a window's event; a bare application (the tests) shows them in
// a message box over the page.
#include <string>

class QWidget;

namespace pentra {

void ReportPageError(QWidget* page, const std::string& text);

}  // namespace pentra
