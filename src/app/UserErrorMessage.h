#pragma once
// The errors of a run as the user reads them: the error log without its level tags, without
// the places in the program that logged them, and without the values dumped for debugging.
#include <string>
#include <string_view>

namespace pentra {

// Each distinct error line of errorLogText once, in order, without its time and level tag;
// the places before a message ("In TClass.Method, ", "Class: TClass.Method, ",
// "TClass.Method: ") are left out, and so are the row dumps ("All Date: ...") and the
// statements written for a row. With no message left: the caption.
std::string UserErrorMessage(std::string_view errorLogText, std::string_view caption);

}  // namespace pentra
