#pragma once
// The ordered table of date formats: each format name with its PCRE patterns, compiled once
// per process and shared by every detector and parser.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "values/PcrePattern.h"

namespace pentra {

// What the text of one capture group gives to a date or time.
enum class TDatePart : uint8_t {
  None,          // a group that names nothing, e.g. "(GMT)"
  Year,          // four digits
  TwoDigitYear,  // 69 to 99 in the 1900s, 00 to 68 in the 2000s, unless a century comes before
  Century,       // "19" or "20" in front of the next two-digit year
  Month,         // month number
  MonthWord,     // month name or abbreviation
  Day,
  Hour,
  Minute,
  Second,
  Fraction,      // 1 to 9 digits of a second
  DayPeriod,     // AM/PM word
  Offset,        // "+hh:mm", "+hhmm" or "+hh" from UTC
};

// Whether a format's day or month comes first, where both are written as numbers that could
// trade places (slashes and dashes). Such a format has a twin with the other order.
enum class TDayMonthOrder : uint8_t { None, DayFirst, MonthFirst };

// A pattern with the part that each of its capture groups gives.
struct TDatePattern {
  TPcrePattern pattern;
  std::vector<TDatePart> parts;  // one per capture group
};

struct TDateFormatEntry {
  std::string name;
  // The pattern that detects the format (the fraction digits as the name counts them).
  TPcrePattern pattern;
  // The pattern values of the format are read with: a fraction of any 1 to 9 digits.
  TDatePattern reading;
  TDayMonthOrder order = TDayMonthOrder::None;
  bool serial = false;  // a spreadsheet serial number ("Excel ...")
};

// The formats in trial order.
std::span<const TDateFormatEntry> DateFormatTable();

}  // namespace pentra
