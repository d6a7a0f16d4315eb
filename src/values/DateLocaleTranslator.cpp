#include "values/DateLocaleTranslator.h"

#include "app/LocaleFacts.h"
#include "values/ValueText.h"

namespace pentra {

namespace {

constexpr std::array<std::string_view, 12> kEnglishAbbreviations = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 12> kEnglishLowerAbbreviations = {
    "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
constexpr std::array<std::string_view, 12> kEnglishLowerNames = {
    "january", "february", "march",     "april",   "may",      "june",
    "july",    "august",   "september", "october", "november", "december"};

bool Contains(std::string_view text, std::string_view part) {
  return !part.empty() && text.find(part) != std::string_view::npos;
}

}  // namespace

TDateLocaleTranslator::TDateLocaleTranslator() : TDateLocaleTranslator(GetLocaleFacts()) {}

TDateLocaleTranslator::TDateLocaleTranslator(const LocaleFacts& facts)
    : amWord_(facts.amWord),
      pmWord_(facts.pmWord),
      shortMonths_(facts.shortMonthNames),
      longMonths_(facts.longMonthNames) {}

bool TDateLocaleTranslator::HasLocalAmPm(std::string_view text) const {
  return Contains(text, amWord_) || Contains(text, pmWord_);
}

void TDateLocaleTranslator::TranslateAmPm(std::string& text) const {
  ReplaceFirst(text, amWord_, "AM");
  ReplaceFirst(text, pmWord_, "PM");
}

bool TDateLocaleTranslator::HasLocalMonthName(std::string_view text) const {
  for (const std::string& name : shortMonths_)
    if (Contains(text, name)) return true;
  return false;
}

void TDateLocaleTranslator::TranslateMonthNames(std::string& text) const {
  // Full names first: a short name is usually the beginning of its full name.
  for (size_t month = 0; month < 12; ++month)
    ReplaceFirst(text, longMonths_[month], kEnglishAbbreviations[month]);
  for (size_t month = 0; month < 12; ++month)
    ReplaceFirst(text, shortMonths_[month], kEnglishAbbreviations[month]);
}

std::string TDateLocaleTranslator::MonthNameToNumber(std::string_view word) const {
  std::string text(word);
  TranslateMonthNames(text);
  std::string lower;
  AppendLower(lower, text);
  for (size_t month = 0; month < 12; ++month)
    if (lower == kEnglishLowerNames[month]) return std::to_string(month + 1);
  for (size_t month = 0; month < 12; ++month)
    ReplaceFirst(lower, kEnglishLowerAbbreviations[month], std::to_string(month + 1));
  return lower;
}

}  // namespace pentra
