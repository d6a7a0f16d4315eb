#pragma once
// Icons from the desktop theme, with the program's own drawings where the theme has none.
#include <QIcon>

namespace pentra {

// The theme's icon of that name, else the bundled ":/icons/<bundled>.svg" (either may be
// absent: nullptr or empty).
QIcon ProgramIcon(const char* themeName, const char* bundled);

}  // namespace pentra
