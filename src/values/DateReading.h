#pragma once
// One date or time value read by one format: its parts, checked against the calendar and the
// clock, and written in the ISO form the database keeps (every part zero-padded).
#include <optional>
#include <string>
#include <string_view>

#include "values/DateFormatTable.h"

namespace pentra {

class TDateLocaleTranslator;

struct TDateTime {
  int year = -1;  // -1 for a part the format does not write
  int month = -1;
  int day = -1;
  int hour = -1;  // on the 24-hour clock
  int minute = -1;
  int second = -1;
  std::string fraction;  // the digits of the fraction of a second, as written
  std::string offset;    // "+hh:mm" or "-hh:mm" from UTC; empty for none
};

// The value (as the detector normalises it) read with the format's reading pattern; nothing
// when the pattern does not match or the parts name no real date or time: the 30th of
// February, 25 o'clock, a word that names no month, 13 PM.
// Two-digit years follow the POSIX pivot: 69 to 99 are 1969 to 1999, 00 to 68 are 2000 to
// 2068; a written century ("yyyymmdd") is kept.
std::optional<TDateTime> ReadDateTime(const TDateFormatEntry& format, std::string_view normalised,
                                      const TDateLocaleTranslator& translator);

// The parts are a real date and time: the day within its month, the time within a day
// (24:00:00 its end), the parts that are written.
bool IsRealDateTime(const TDateTime& value);

// "yyyy-mm-dd", or "yyyy-mm" without day; empty without year.
std::string IsoDateText(const TDateTime& value);
// The date, a blank and the time "hh:mm[:ss[.fraction]]" with its offset; either alone when
// the value has only one of them.
std::string IsoText(const TDateTime& value);

}  // namespace pentra
