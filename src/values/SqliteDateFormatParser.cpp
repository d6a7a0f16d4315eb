#include "values/SqliteDateFormatParser.h"

#include "values/DateReading.h"
#include "values/UnconvertibleValue.h"

namespace pentra {

namespace {

// Four digits that do not begin with 0: a year alone.
bool IsYear(std::string_view text) {
  return text.size() == 4 && text.front() != '0' && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The formats whose values are written as they come once they read: a value inside
// ISODATE(...), and a year with its month ("yyyymm").
bool KeepsValue(const TDateFormatEntry& format) { return format.name == kIsoDate || format.name == "yyyymm"; }

int Digits(std::string_view text, size_t at, size_t count) {
  int number = 0;
  for (size_t i = at; i < at + count; ++i) number = number * 10 + (text[i] - '0');
  return number;
}

// The value is already written as the database writes dates, "yyyy-mm-dd", "yyyy-mm-dd hh:mm"
// or "yyyy-mm-dd hh:mm:ss", and is a real date and time: it is taken as it is.
bool IsInOwnForm(std::string_view value) {
  static constexpr std::string_view kForm = "9999-99-99 99:99:99";
  if (value.size() != 10 && value.size() != 16 && value.size() != 19) return false;
  for (size_t i = 0; i < value.size(); ++i) {
    const bool digit = value[i] >= '0' && value[i] <= '9';
    if (kForm[i] == '9' ? !digit : value[i] != kForm[i]) return false;
  }
  TDateTime parts{.year = Digits(value, 0, 4), .month = Digits(value, 5, 2), .day = Digits(value, 8, 2)};
  if (value.size() > 10) {
    parts.hour = Digits(value, 11, 2);
    parts.minute = Digits(value, 14, 2);
  }
  if (value.size() > 16) parts.second = Digits(value, 17, 2);
  return IsRealDateTime(parts);
}

}  // namespace

std::string TSqliteDateFormatParser::ConvertToTarget(std::string_view value, const TFormatSetting& setting) {
  // A name outside the table ("Cannot Detect", a name of another program) reads nothing.
  if (!setting.detectPerValue && setting.format == kNoFormat) return std::string(value);
  if (IsInOwnForm(value)) return std::string(value);
  TDateFormatDetector::Normalise(value, normalised_);
  if (IsYear(normalised_)) return normalised_;
  const TDateColumnReader reader = ColumnReader();
  if (!setting.detectPerValue) {
    if (Format(setting.format).serial) {
      if (std::optional<std::string> date = SerialText(TrimView(value))) return *date;
    } else if (std::optional<std::string> date = ReadAs(setting.format, value, normalised_)) {
      return *date;
    }
  }
  const std::optional<TFormatIndex> own = reader.OwnFormat(normalised_, setting.order, setting.detectPerValue);
  if (!own) Fail(value, setting);
  // The value's own form matched its pattern; its parts may still read as no date at all.
  std::optional<std::string> date =
      Format(*own).serial ? SerialText(TrimView(value)) : ReadAs(*own, value, normalised_);
  if (!date) Fail(value, setting);
  if (Format(*own).order != TDayMonthOrder::None) NoteAssumedOrder(value, setting);
  return *date;
}

std::optional<std::string> TSqliteDateFormatParser::ReadAs(TFormatIndex format, std::string_view value,
                                                           std::string_view normalised) const {
  const std::optional<TDateTime> date = ReadDateTime(Format(format), normalised, Translator());
  if (!date) return std::nullopt;
  return KeepsValue(Format(format)) ? std::string(value) : IsoText(*date);
}

void TSqliteDateFormatParser::Fail(std::string_view value, const TFormatSetting& setting) const {
  std::string expected = "a date or time";
  if (!setting.detectPerValue) expected += " of the format " + Format(setting.format).name + " or of another form";
  expected += " read " + std::string(DescribeOrder(setting.order));
  throw UnconvertibleValue(setting.column, value, expected);
}

void TSqliteDateFormatParser::FinishValue(std::string& value) const {
  std::string_view trimmed = TrimView(value);
  if (trimmed.size() != value.size()) value = std::string(trimmed);
}

}  // namespace pentra
