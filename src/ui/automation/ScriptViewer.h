#pragma once
// Shows a written batch script. The program's file window takes this place once it is part
// of the program; until then a plain read-only text window serves.
#include <functional>

#include <QString>

class QWidget;

namespace pentra {

// Shows the file; the window lives on after the dialog that asked for it has closed.
using TFileShower = std::function<void(QWidget* parent, const QString& fileName)>;

// A window of its own with the file's text, read-only, closed by the user.
void ShowScriptFile(QWidget* parent, const QString& fileName);

}  // namespace pentra
