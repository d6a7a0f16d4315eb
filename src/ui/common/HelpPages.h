#pragma once
// The program's help pages: HTML files installed beside the program ("help/" next to the
// executable, or "share/pentravisor/help" of its installation), else those of the source tree.
#include <QString>

namespace pentra {

// The file of a topic such as "index.html" or "logon/sqlite_logon.html".
QString HelpPagePath(const QString& topic);

}  // namespace pentra
