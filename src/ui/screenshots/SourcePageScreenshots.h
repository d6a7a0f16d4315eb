#pragma once
// The source pages for "make screenshots": the XML source page on the example (its tree
// open, the orders chosen, the preview filled), the same page showing the file, the URL page
// after a download, and the folder page after "Preview".
#include <functional>
#include <string>

class QWidget;

namespace pentra {

class TConvertSessionObjectFactory;

// capture(window, name) writes the window as name.png; folder: a scratch folder for the
// pictures' files; examples: the bundled examples.
void CaptureSourcePages(const TConvertSessionObjectFactory& sessions, QWidget& mainWindow, const std::string& folder,
                        const std::string& examples, const std::function<void(QWidget&, const char*)>& capture);

}  // namespace pentra
