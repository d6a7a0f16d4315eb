/*
 * Turns a text matched by a format's reading pattern into a TDateTime, and writes such values back
 * as ISO text. ReadDateTime matches the text, and CollectParts converts each capture group by the
 * part the pattern records for it, using the translator for month and AM/PM words. IsRealDateTime
 * then rejects impossible dates and times. IsoDateText and IsoText print the parts that are
 * present and leave out absent ones (-1).
 */
#include "values/DateReading.h"

#include <charconv>
#include <cstdio>

#include "values/DateLocaleTranslator.h"

namespace pentra {

namespace {

std::optional<int> Number(std::string_view text) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be the digits of an int: "07" gives 7, while "", "7a" and "+7" give
  // nothing.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// Two-digit years split at 69: 68 becomes 2068, and 69 becomes 1969.
int PivotYear(int twoDigits) { return twoDigits >= 69 ? 1900 + twoDigits : 2000 + twoDigits; }

bool LeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // month must be 1 to 12, which IsRealDate checks before calling. February has 29 days in 2000
  // and 2024, and 28 in 1900.
  return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

// "+hh:mm" from "+hh:mm", "+hhmm" or "+hh"; nothing beyond 23 hours or 59 minutes.
std::optional<std::string> OffsetText(std::string_view text) {
  // text must not be empty, since the TZ part always starts with its sign. "+0530" gives "+05:30",
  // and "-07" gives "-07:00".
  const char sign = text.front();
  std::string digits;
  for (char c : text.substr(1))
    if (c != ':') digits += c;
  // Two digits are whole hours, so the minutes "00" are added before the split.
  if (digits.size() == 2) digits += "00";
  const std::optional<int> hours = Number(std::string_view(digits).substr(0, 2));
  const std::optional<int> minutes = Number(std::string_view(digits).substr(2));
  if (!hours || !minutes || *hours > 23 || *minutes > 59) return std::nullopt;
  char written[32];
  std::snprintf(written, sizeof written, "%c%02d:%02d", sign, *hours, *minutes);
  return std::string(written);
}

// The parts of one match, each checked on its own; nothing when one of them is unreadable.
std::optional<TDateTime> CollectParts(const TPcreMatch& match, const TDatePattern& reading,
                                      const TDateLocaleTranslator& translator) {
  TDateTime value;
  int century = -1;
  std::optional<bool> afternoon;
  // Groups beyond the recorded parts, and parts beyond the match's groups, are ignored.
  const int groups = std::min(match.GroupCount(), static_cast<int>(reading.parts.size()));
  for (int k = 1; k <= groups; ++k) {
    const std::string_view text = match.Group(k);
    const TDatePart part = reading.parts[k - 1];
    if (part == TDatePart::None) continue;
    if (part == TDatePart::MonthWord) {
      const std::optional<int> month = translator.MonthNumber(text);
      if (!month) return std::nullopt;
      value.month = *month;
      continue;
    }
    if (part == TDatePart::DayPeriod) {
      // The AM/PM group may match empty text, as in "mon dd yyyy hh:miAM" written without a word;
      // the hour then stays on the 24-hour clock.
      if (text.empty()) continue;
      afternoon = translator.IsAfternoon(text);
      if (!afternoon) return std::nullopt;
      continue;
    }
    if (part == TDatePart::Offset) {
      const std::optional<std::string> offset = OffsetText(text);
      if (!offset) return std::nullopt;
      value.offset = *offset;
      continue;
    }
    if (part == TDatePart::Fraction) {
      // The fraction is kept as its digits, so "5" and "500" stay different texts.
      value.fraction = text;
      continue;
    }
    const std::optional<int> number = Number(text);
    if (!number) return std::nullopt;
    switch (part) {
      case TDatePart::Year: value.year = *number; break;
      case TDatePart::Century: century = *number; break;
      // In the template, a century group comes before the two-digit year, so it has already been
      // read: "20240315" gives century 20 and year 2024. Without one, the pivot at 69 applies.
      case TDatePart::TwoDigitYear: value.year = century < 0 ? PivotYear(*number) : century * 100 + *number; break;
      case TDatePart::Month: value.month = *number; break;
      case TDatePart::Day: value.day = *number; break;
      case TDatePart::Hour: value.hour = *number; break;
      case TDatePart::Minute: value.minute = *number; break;
      case TDatePart::Second: value.second = *number; break;
      default: break;
    }
  }
  if (afternoon) {
    // With an AM/PM word, the hour must be 1 to 12: 12 AM becomes 0, 12 PM stays 12, and 1 PM
    // becomes 13.
    if (value.hour < 1 || value.hour > 12) return std::nullopt;
    value.hour = value.hour % 12 + (*afternoon ? 12 : 0);
  }
  return value;
}

bool IsRealDate(const TDateTime& value) {
  // A day without a month is no date; a value with neither, such as a time alone, passes.
  if (value.month == -1) return value.day == -1;
  if (value.month < 1 || value.month > 12) return false;
  if (value.day == -1) return true;
  // Without a year, the day is checked against the leap year 2000, so February 29 passes.
  return value.day >= 1 && value.day <= DaysInMonth(value.year == -1 ? 2000 : value.year, value.month);
}

// 24 o'clock is the end of a day: 24:00 or 24:00:00 without fraction.
bool IsRealTime(const TDateTime& value) {
  // An hour of -1, meaning no time, passes.
  if (value.hour != 24) return value.hour <= 23;
  // Minutes and seconds may be absent or zero: 24:00:00.000 passes, but 24:00:01 does not.
  return value.minute <= 0 && value.second <= 0 && value.fraction.find_first_not_of('0') == std::string::npos;
}

std::string TwoDigits(int number) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", number);
  return text;
}

std::string TimeText(const TDateTime& value) {
  std::string text = TwoDigits(value.hour);
  // Seconds print only after minutes, and the fraction only after seconds. The offset is added in
  // every case, as in "09:05+01:00".
  if (value.minute >= 0) {
    text += ":" + TwoDigits(value.minute);
    if (value.second >= 0) {
      text += ":" + TwoDigits(value.second);
      if (!value.fraction.empty()) text += "." + value.fraction;
    }
  }
  return text + value.offset;
}

}  // namespace

std::optional<TDateTime> ReadDateTime(const TDateFormatEntry& format, std::string_view normalised,
                                      const TDateLocaleTranslator& translator) {
  const std::optional<TPcreMatch> match = format.reading.pattern.Match(normalised);
  if (!match) return std::nullopt;
  std::optional<TDateTime> value = CollectParts(*match, format.reading, translator);
  // The text is matched against the reading pattern, not the detection one, so any fraction length
  // from 1 to 9 digits is read here.
  if (!value || !IsRealDateTime(*value)) return std::nullopt;
  return value;
}

bool IsRealDateTime(const TDateTime& value) { return IsRealDate(value) && IsRealTime(value); }

std::string IsoDateText(const TDateTime& value) {
  // Without a year nothing is printed, even when a month and day were read. The year is padded to
  // four digits, so 987 gives "0987".
  if (value.year < 0) return {};
  char text[16];
  std::snprintf(text, sizeof text, "%04d", value.year);
  std::string date = text;
  if (value.month >= 0) date += "-" + TwoDigits(value.month);
  if (value.day >= 0) date += "-" + TwoDigits(value.day);
  return date;
}

std::string IsoText(const TDateTime& value) {
  std::string text = IsoDateText(value);
  if (value.hour < 0) return text;
  // A date and a time are joined by one space, as in "2024-03-15 09:05:00"; a time alone has no
  // leading space.
  if (!text.empty()) text += ' ';
  return text + TimeText(value);
}

}  // namespace pentra
