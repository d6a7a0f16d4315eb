#pragma once
// The ordered table of date formats: each format name with its PCRE pattern, compiled once
// per process and shared by every detector and parser.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "values/PcrePattern.h"

namespace pentra {

// What the text of one capture group gives to the ISO date text.
enum class TDatePart : uint8_t {
  None,          // a group without token, e.g. "(GMT)"
  Year,          // four digits
  TwoDigitYear,  // put into the 2000s
  Century,       // "19" or "20" in front of the next two-digit year
  Month,         // month number
  MonthWord,     // month name
  Day,
  Hour,
  Minute,
  Second,
  Fraction,
};

// One row of the token table: a group text as the patterns write it, and its token name.
struct TDateToken {
  std::string_view groupText;
  std::string_view name;
};
std::span<const TDateToken> DateTokenTable();

// The group texts of a pattern in order: every text from "(" to the next ")" with no "("
// between.
std::vector<std::string_view> PatternGroupTexts(std::string_view pattern);

struct TDateFormatEntry {
  std::string name;
  TPcrePattern pattern;
  std::vector<TDatePart> groupParts;  // one per capture group of the pattern
};

// The 88 formats in trial order.
std::span<const TDateFormatEntry> DateFormatTable();

}  // namespace pentra
