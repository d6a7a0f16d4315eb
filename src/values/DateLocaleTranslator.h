#pragma once
// Turns the month names and AM/PM words of the system's regional settings into English.
#include <array>
#include <string>
#include <string_view>

namespace pentra {

struct LocaleFacts;

class TDateLocaleTranslator {
public:
  // Reads the process's locale facts once.
  TDateLocaleTranslator();
  explicit TDateLocaleTranslator(const LocaleFacts& facts);

  // Case-sensitive tests and replacements of the first occurrence.
  bool HasLocalAmPm(std::string_view text) const;
  void TranslateAmPm(std::string& text) const;
  bool HasLocalMonthName(std::string_view text) const;
  // Local month names become English abbreviations ("Mär" and "März" become "Mar").
  void TranslateMonthNames(std::string& text) const;
  // The month number as text ("Mar" gives "3", "dec" gives "12", "January" gives "1"); a
  // word that names no month comes back with its abbreviation part, if any, replaced.
  std::string MonthNameToNumber(std::string_view word) const;

private:
  std::string amWord_;
  std::string pmWord_;
  std::array<std::string, 12> shortMonths_;
  std::array<std::string, 12> longMonths_;
};

}  // namespace pentra
