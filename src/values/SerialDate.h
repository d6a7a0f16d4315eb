#pragma once
// Spreadsheet serial numbers: days since 30 December 1899, the fraction being the time of day.
#include <string>
#include <string_view>

namespace pentra {

// The value read as a number with the given decimal separator (0 when it does not read).
// Below 1: the time "hh:nn:ss"; else, when the value holds the decimal separator,
// "yyyy-mm-dd hh:nn:ss", otherwise "yyyy-mm-dd". Throws Error "'%g' is not a valid date and
// time" for a number outside the years 1 to 9999.
std::string SerialNumberToDateText(std::string_view value, std::string_view decimalSeparator);

}  // namespace pentra
