#pragma once
// Opening a file or an address with the program the desktop associates with it: the result
// codes an opener reports and the message a failure shows.
#include <string>

namespace pentra {

// Codes above 32 mean the opener started a program.
inline constexpr int kShellOpenSucceeded = 33;
inline constexpr int kShellFileNotFound = 2;
inline constexpr int kShellNoAssociation = 31;

// The message box text for a failed open; empty for a success.
std::string ShellOpenMessage(int result);

}  // namespace pentra
