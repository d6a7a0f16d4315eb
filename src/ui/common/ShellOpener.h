#pragma once
// Opening files and addresses with the desktop's associated program. Windows take the
// opener as a function so that tests never start a program.
#include <functional>

#include <QUrl>

class QWidget;

namespace pentra {

// Returns a shell result code: above 32 when a program was started (see app/ShellOpen.h).
using TShellOpener = std::function<int(const QUrl& target)>;

// The desktop's opener: a local file that does not exist gives "file not found"; an
// address no program takes gives "no application associated".
int DesktopOpen(const QUrl& target);

// A failed open shows the message of its result code. True when the open succeeded.
bool ShowOpenResult(QWidget* parent, int result);

// Opens the target; a failure shows the message of its result code. True when opened.
bool OpenWithShell(QWidget* parent, const TShellOpener& opener, const QUrl& target);

}  // namespace pentra
