#pragma once
// Spreadsheet serial numbers: days since 30 December 1899, the fraction being the time of day.
#include <optional>
#include <string>
#include <string_view>

namespace pentra {

// The value read as a number with the given decimal separator; nothing when it does not read
// as one. Below 1: the time "hh:nn:ss"; else, when the value holds the decimal separator,
// "yyyy-mm-dd hh:nn:ss", otherwise "yyyy-mm-dd". Throws UnconvertibleValue for a number
// outside the years 1 to 9999.
std::optional<std::string> SerialNumberToDateText(std::string_view value, std::string_view decimalSeparator);

}  // namespace pentra
