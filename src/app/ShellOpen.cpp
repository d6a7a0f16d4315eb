/*
 * Maps an opener's numeric result to the text shown for a failed open, or to empty text on
 * success.
 */
#include "app/ShellOpen.h"

namespace pentra {

std::string ShellOpenMessage(int result) {
  switch (result) {
    // A result of 0 counts as a failure here, not a success.
    case 0: return "The operating system is out of memory or resources.";
    case 2: return "The specified file was not found.";
    case 3: return "The specified path was not found.";
    case 5: return "The operating system denied access to the specified file.";
    case 8: return "There was not enough memory to complete the operation.";
    case 11: return "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image";
    case 26: return "A sharing violation occurred.";
    case 27: return "The filename association is incomplete or invalid.";
    case 28: return "The DDE transaction could not be completed because the request timed out.";
    case 29: return "The DDE transaction failed.";
    case 30: return "The DDE transaction could not be completed because other DDE transactions were being processed.";
    case 31: return "There is no application associated with the given filename extension.";
    case 32: return "The specified dynamic-link library was not found.";
    // Results above 32 are successes and give empty text, as kShellOpenSucceeded does. Any other
    // unlisted value, negatives included, gets the generic text.
    default: return result > 32 ? "" : "Unknownrror in ShellExecte.";
  }
}

}  // namespace pentra
