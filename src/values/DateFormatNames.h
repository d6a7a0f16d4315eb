#pragma once
// The words of the date-format vocabulary besides the names of the detector table.
#include <string>
#include <string_view>
#include <vector>

namespace pentra {

// First entry of the format list of a date field: detect from the sample rows before the run.
inline constexpr std::string_view kAutoDetect = "Auto Detect";
// Detect the format again for every single value.
inline constexpr std::string_view kDetectPerRecord = "detect per record";
// A value that matches no pattern.
inline constexpr std::string_view kCannotDetect = "Cannot Detect";
// A column without usable value; compared with upper-cased results.
inline constexpr std::string_view kCannotDetectColumn = "CANNOT DETECT";
// A value written as ISODATE(...), stored unchanged.
inline constexpr std::string_view kIsoDate = "ISODate";
// Used when a column has no usable sample.
inline constexpr std::string_view kDefaultDateFormat = "yyyy-mm-dd hh24:mi:ss";

inline constexpr std::string_view kExcelDateTime = "Excel DateTime";
inline constexpr std::string_view kExcelDate = "Excel Date";
inline constexpr std::string_view kExcelTime = "Excel Time";

// Sample rows read from a source: at most the first rows, each a list of texts in source
// column order.
using TSampleRows = std::vector<std::vector<std::string>>;

}  // namespace pentra
