#pragma once
// Reads the words of dates: month names and abbreviations, and the AM/PM words of the day's
// two halves, in English, German, French, Spanish and Italian and in the system's regional
// settings.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pentra {

struct LocaleFacts;

class TDateLocaleTranslator {
public:
  // Reads the process's locale facts once.
  TDateLocaleTranslator();
  explicit TDateLocaleTranslator(const LocaleFacts& facts);

  // The month (1 to 12) a whole word names, ignoring letter case and a closing full stop
  // ("Mar", "dec", "März", "mars", "déc.", "Juni", "gennaio"); nothing for any other word.
  std::optional<int> MonthNumber(std::string_view word) const;
  // Whether a whole AM/PM word ("AM", "p.m.", the regional words, any case) names the
  // afternoon; nothing for any other word.
  std::optional<bool> IsAfternoon(std::string_view word) const;

private:
  struct TWord {
    std::string folded;  // lower case, accented capitals of Latin-1 too
    int value;
  };
  std::vector<TWord> months_;
  std::vector<TWord> dayHalves_;  // value 1 for the afternoon
};

}  // namespace pentra
