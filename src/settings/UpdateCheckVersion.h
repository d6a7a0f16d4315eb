#pragma once
// Version texts of the update check: the program's short version and the test whether the
// version the vendor names is newer.
#include <string>
#include <string_view>

namespace pentra {

// The first two numbers of a file version joined by "." ("2.5.1.0" gives "2.5").
std::string ShortVersion(std::string_view fileVersion);

// True when latest is a version number (numbers joined by "."), not zero, and newer than
// current, compared number by number ("2.10" is newer than "2.9").
bool IsUpdateAvailable(std::string_view latest, std::string_view current);

}  // namespace pentra
