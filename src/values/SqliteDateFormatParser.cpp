#include "values/SqliteDateFormatParser.h"

#include <charconv>
#include <utility>

#include "app/Error.h"

namespace pentra {

namespace {

// The date and time parts of one value, as the value wrote them.
struct TDateParts {
  std::string year;
  std::string month;
  std::string_view day, hour, minute, second, fraction;
};

TDateParts CollectParts(const TPcreMatch& match, const std::vector<TDatePart>& groupParts,
                        const TDateLocaleTranslator& translator) {
  TDateParts parts;
  std::string_view century;
  int groups = std::min(match.GroupCount(), static_cast<int>(groupParts.size()));
  for (int k = 1; k <= groups; ++k) {
    std::string_view text = TrimView(match.Group(k));
    switch (groupParts[k - 1]) {
      case TDatePart::Year: parts.year = text; break;
      case TDatePart::Century: century = text; break;
      case TDatePart::TwoDigitYear:
        // Two-digit years are in the 2000s; a written century is kept.
        parts.year = century.empty() ? "20" : century;
        parts.year += text;
        break;
      case TDatePart::Month: parts.month = text; break;
      case TDatePart::MonthWord: parts.month = translator.MonthNameToNumber(text); break;
      case TDatePart::Day: parts.day = text; break;
      // The hour and minute of a time-zone offset come after the time's own.
      case TDatePart::Hour: if (parts.hour.empty()) parts.hour = text; break;
      case TDatePart::Minute: if (parts.minute.empty()) parts.minute = text; break;
      case TDatePart::Second: parts.second = text; break;
      case TDatePart::Fraction: parts.fraction = text; break;
      case TDatePart::None: break;
    }
  }
  return parts;
}

int ReadHour(std::string_view hour) {
  int number = 0;
  auto [end, error] = std::from_chars(hour.data(), hour.data() + hour.size(), number);
  if (error != std::errc() || end != hour.data() + hour.size())
    throw Error("'" + std::string(hour) + "' is not a valid integer value");
  return number;
}

// The hour of the 24-hour clock: 1 PM to 11 PM are 13 to 23, 12 PM stays 12, and 12 AM is 0.
// A value that says PM without an hour fails.
std::string DayHour(std::string_view hour, std::string_view value, bool formatHasAmPm) {
  bool pm = ContainsIgnoringCase(value, "PM");
  bool am = formatHasAmPm && !pm && ContainsIgnoringCase(value, "AM");
  if (!pm && !am) return std::string(hour);
  int number = ReadHour(hour);
  if (pm && number < 12) return std::to_string(number + 12);
  if (am && number == 12) return "00";
  return std::string(hour);
}

std::string IsoText(const TDateParts& parts, std::string_view hour) {
  std::string text;
  text.reserve(32);
  if (!parts.year.empty()) {
    text += parts.year;
    if (!parts.month.empty()) (text += '-') += parts.month;
    if (!parts.day.empty()) (text += '-') += parts.day;
  }
  if (hour.empty()) return text;
  (text += ' ') += hour;
  if (parts.minute.empty()) return text;
  (text += ':') += parts.minute;
  if (parts.second.empty()) return text;
  (text += ':') += parts.second;
  if (!parts.fraction.empty()) (text += '.') += parts.fraction;
  return text;
}

// The formats whose values may already be written as the database writes dates, and that
// form of theirs: "9" stands for a digit, every other character for itself.
constexpr std::pair<std::string_view, std::string_view> kOwnForms[] = {
    {"yyyy-mm-dd", "9999-99-99"},
    {"yyyy-mm-dd hh24:mi", "9999-99-99 99:99"},
    {"yyyy-mm-dd hh24:mi:ss", "9999-99-99 99:99:99"},
};

std::string_view OwnFormOf(std::string_view formatName) {
  for (const auto& [name, form] : kOwnForms)
    if (name == formatName) return form;
  return {};
}

bool IsInForm(std::string_view value, std::string_view form) {
  if (form.empty() || value.size() != form.size()) return false;
  for (size_t i = 0; i < form.size(); ++i) {
    const bool digit = value[i] >= '0' && value[i] <= '9';
    if (form[i] == '9' ? !digit : value[i] != form[i]) return false;
  }
  return true;
}

}  // namespace

TSqliteDateFormatParser::TSqliteDateFormatParser() { InitConvertibleFormats(); }

void TSqliteDateFormatParser::InitConvertibleFormats() {
  const auto formats = Detector().Formats();
  formatWords_.reserve(formats.size());
  for (TFormatIndex format = 0; format < formats.size(); ++format) {
    const std::string& name = formats[format].name;
    if (!ContainsIgnoringCase(name, "excel") && name != "yyyymm") SetConvertible(format);
    formatWords_.push_back(
        {name.find("AM") != std::string::npos, ContainsIgnoringCase(name, "MON"), OwnFormOf(name)});
  }
}

std::string_view TSqliteDateFormatParser::TranslateLocalWords(std::string_view value,
                                                              TFormatIndex format) {
  const TFormatWords words = formatWords_[format];
  const TDateLocaleTranslator& translator = Translator();
  bool amPm = InAmPmMemory(format) || (words.amPm && translator.HasLocalAmPm(value));
  bool months = InMonthMemory(format) || (words.monthNames && translator.HasLocalMonthName(value));
  if (!amPm && !months) return value;
  translated_.assign(value);
  if (amPm) {
    RememberAmPm(format);
    translator.TranslateAmPm(translated_);
  }
  if (months) {
    RememberMonth(format);
    translator.TranslateMonthNames(translated_);
  }
  return translated_;
}

std::string TSqliteDateFormatParser::ConvertToTarget(std::string_view value, TFormatIndex format) {
  const TDateFormatEntry& entry = Format(format);
  if (entry.name == kIsoDate) return std::string(value);
  // what the pattern would take apart and put together again as it was
  if (IsInForm(value, formatWords_[format].ownForm)) return std::string(value);
  std::string_view english = TranslateLocalWords(value, format);
  auto match = entry.pattern.Match(english);
  if (!match) return std::string(value);  // written as it came
  TDateParts parts = CollectParts(*match, entry.groupParts, Translator());
  return IsoText(parts, DayHour(parts.hour, english, formatWords_[format].amPm));
}

void TSqliteDateFormatParser::FinishValue(std::string& value) const {
  std::string_view trimmed = TrimView(value);
  if (trimmed.size() != value.size()) value = std::string(trimmed);
}

}  // namespace pentra
