// The value readers on arbitrary text: the number reader, a date column's conversion by a
// named format, and date detection. Besides any crash or sanitizer report, it stops when a
// reading disagrees with a reference written here:
// - a number's reading is a plain number literal, and a plain decimal literal reads as the
//   same number strtod reads (unless a decimal comma is assumed and the value is ambiguous);
// - a "yyyy-mm-dd" or "dd/mm/yyyy" value converts exactly when the reference calendar says
//   the day exists, and then to the ISO date of its parts;
// - a conversion fails only with UnconvertibleValue, and gives the same text twice.
// The first byte chooses the date format and the assumed decimal mark; the rest is the value.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "values/NumberFormatParser.h"
#include "values/SqliteDateFormatParser.h"
#include "values/UnconvertibleValue.h"

namespace {

const char* const kFormats[] = {"yyyy-mm-dd", "dd/mm/yyyy", "mm/dd/yyyy", "yyyy-mm-dd hh:nn:ss",
                                "dd.mm.yy",   "yyyymmdd",   "hh:nn",      "Auto Detect"};
const pentra::TDecimalMark kMarks[] = {pentra::TDecimalMark::Unknown, pentra::TDecimalMark::FullStop,
                                       pentra::TDecimalMark::Comma, pentra::TDecimalMark::FullStop};

[[noreturn]] void Disagree(const char* what, std::string_view value, std::string_view got) {
  std::fprintf(stderr, "%s: value \"%.*s\" gave \"%.*s\"\n", what, static_cast<int>(value.size()), value.data(),
               static_cast<int>(got.size()), got.data());
  std::abort();
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// "-12", "3.25": an optional minus, digits, at most one full stop between digits.
bool PlainDecimal(std::string_view text) {
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  const size_t stop = text.find('.');
  if (stop == std::string_view::npos) return AllDigits(text);
  return AllDigits(text.substr(0, stop)) && AllDigits(text.substr(stop + 1));
}

void CheckNumber(const pentra::TNumberFormatParser& parser, std::string_view value, pentra::TDecimalMark assumed) {
  std::optional<pentra::TNumberReading> reading;
  try {
    reading = parser.Read(value, assumed);
  } catch (const pentra::UnconvertibleValue&) {
    return;  // hexadecimal digits beyond 64 bits
  }
  if (!reading) {
    if (PlainDecimal(value)) Disagree("a plain number not read", value, "");
    return;
  }
  if (reading->writing == pentra::TNumberWriting::Decimal && !pentra::IsNumberLiteral(reading->number))
    Disagree("a reading that is no number literal", value, reading->number);
  // "1.000" is a thousand when a decimal comma is assumed: the assumption decides only such values
  const bool fullStopReading = assumed != pentra::TDecimalMark::Comma || !reading->ambiguous;
  if (PlainDecimal(value) && fullStopReading && value.size() < 300) {
    const std::string text(value);
    if (std::strtod(text.c_str(), nullptr) != std::strtod(reading->number.c_str(), nullptr))
      Disagree("a plain number read as another", value, reading->number);
  }
}

bool LeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool RealDay(int year, int month, int day) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return false;
  return day <= kDays[month - 1] + (month == 2 && LeapYear(year) ? 1 : 0);
}

int Number(std::string_view digits) { return std::atoi(std::string(digits).c_str()); }

// The ISO date the reference reads from a value of the two fixed-width formats it knows;
// nothing for any other value or format, and "" for a day that does not exist.
std::optional<std::string> ReferenceDate(std::string_view format, std::string_view value) {
  int year = 0, month = 0, day = 0;
  if (format == "yyyy-mm-dd" && value.size() == 10 && value[4] == '-' && value[7] == '-' &&
      AllDigits(value.substr(0, 4)) && AllDigits(value.substr(5, 2)) && AllDigits(value.substr(8, 2))) {
    year = Number(value.substr(0, 4)), month = Number(value.substr(5, 2)), day = Number(value.substr(8, 2));
  } else if (format == "dd/mm/yyyy" && value.size() == 10 && value[2] == '/' && value[5] == '/' &&
             AllDigits(value.substr(0, 2)) && AllDigits(value.substr(3, 2)) && AllDigits(value.substr(6, 4))) {
    day = Number(value.substr(0, 2)), month = Number(value.substr(3, 2)), year = Number(value.substr(6, 4));
  } else {
    return std::nullopt;
  }
  if (!RealDay(year, month, day)) return std::string();
  char iso[16];
  std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", year, month, day);
  return std::string(iso);
}

std::optional<std::string> Convert(pentra::TSqliteDateFormatParser& parser, std::string_view value,
                                   const pentra::TDateFormatParser::TFormatSetting& setting) {
  try {
    return parser.ConvertValue(value, setting);
  } catch (const pentra::UnconvertibleValue&) {
    return std::nullopt;
  }
}

void CheckDate(pentra::TSqliteDateFormatParser& parser, std::string_view format, std::string_view value) {
  const auto setting = parser.ResolveSetting(format, "fuzz");
  const std::optional<std::string> converted = Convert(parser, value, setting);
  if (Convert(parser, value, setting) != converted) Disagree("a conversion that changed", value, converted.value_or(""));
  const std::optional<std::string> expected = ReferenceDate(format, value);
  if (!expected) return;
  if (expected->empty() ? converted.has_value() : converted != expected)
    Disagree(expected->empty() ? "a day that does not exist converted" : "a date converted wrongly", value,
             converted.value_or("(refused)"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static pentra::TNumberFormatParser numbers(".");
  static pentra::TSqliteDateFormatParser dates;
  const uint8_t choice = data[0];
  const std::string_view value(reinterpret_cast<const char*>(data + 1), size - 1);
  CheckNumber(numbers, value, kMarks[(choice >> 3) & 3]);
  CheckDate(dates, kFormats[choice & 7], value);
  dates.DetectValueFormat(value);
  return 0;
}
