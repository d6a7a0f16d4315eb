/*
 * Turns a spreadsheet serial number into ISO date and time text. ReadNumber rewrites the value's
 * decimal separator to "." and parses the whole text. SerialNumberToDateText checks the years 1 to
 * 9999 and splits the number into a day count and milliseconds of the day. It gives only the time
 * below 1, only the date when no separator is written, and both otherwise.
 */
#include "values/SerialDate.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "values/UnconvertibleValue.h"
#include "values/ValueText.h"

namespace pentra {

namespace {

constexpr int64_t kMsPerDay = 86'400'000;
// 1 January 0001 and the end of 31 December 9999 as serial numbers.
constexpr double kMinSerial = -693593.0;
constexpr double kMaxSerial = 2958466.0;

// Reads the whole text as a number written with the given decimal separator.
std::optional<double> ReadNumber(std::string_view value, std::string_view decimalSeparator) {
  std::string_view text = TrimView(value);
  if (text.starts_with('+')) text.remove_prefix(1);
  std::string plain;  // the text with "." as its decimal point
  for (size_t i = 0; i < text.size();) {
    // The separator may be several characters and is matched before single characters are checked.
    if (text.substr(i).starts_with(decimalSeparator)) {
      plain += '.';
      i += decimalSeparator.size();
      continue;
    }
    char c = text[i++];
    bool numberChar = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'e' || c == 'E';
    if (!numberChar) return std::nullopt;
    plain += c;
  }
  double number = 0;
  const char* end = plain.data() + plain.size();
  auto [stop, error] = std::from_chars(plain.data(), end, number);
  if (plain.empty() || error != std::errc() || stop != end) return std::nullopt;
  return number;
}

std::string TimeText(int64_t msOfDay) {
  // Milliseconds are cut to whole seconds.
  int64_t seconds = msOfDay / 1000;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return text;
}

std::string DateText(int64_t dayNumber) {
  using namespace std::chrono;
  // Day 0 is 30 December 1899, so serial 1 gives "1899-12-31".
  year_month_day date{sys_days{year{1899} / December / 30} + days{dayNumber}};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

}  // namespace

std::optional<std::string> SerialNumberToDateText(std::string_view value, std::string_view decimalSeparator) {
  // An empty separator would match at every position, so "." is used instead.
  if (decimalSeparator.empty()) decimalSeparator = ".";
  const std::optional<double> number = ReadNumber(value, decimalSeparator);
  if (!number) return std::nullopt;
  const double serial = *number;
  // Written as a negated range so that NaN is rejected as well.
  if (!(serial >= kMinSerial && serial < kMaxSerial))
    throw UnconvertibleValue(value, "a date and time: as a spreadsheet serial number it lies outside the years 1 to 9999");
  // Days count towards zero; the time of day is the fraction's distance from the day.
  double wholeDays = std::trunc(serial);
  int64_t dayNumber = static_cast<int64_t>(wholeDays);
  // The fraction is rounded to milliseconds: 1.5 gives 43200000, that is "12:00:00".
  int64_t msOfDay = std::llround(std::fabs(serial - wholeDays) * kMsPerDay);
  // Rounding up to a full day carries into the next day at 00:00:00.
  if (msOfDay == kMsPerDay) {
    msOfDay = 0;
    dayNumber += serial < 0 ? -1 : 1;
  }
  // 0.25 gives "06:00:00" with no date.
  if (serial < 1) return TimeText(msOfDay);
  // The written separator decides, so "45000.0" also gets "00:00:00".
  bool withTime = value.find(decimalSeparator) != std::string_view::npos;
  return withTime ? DateText(dayNumber) + " " + TimeText(msOfDay) : DateText(dayNumber);
}

}  // namespace pentra
