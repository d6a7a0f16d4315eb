/*
 * Decides which source texts count as NULL or empty for each kind of column. The number and date
 * tests build on the shared no-value word test. Only number texts are trimmed first; the others
 * compare exactly as given.
 */
#include "values/ValueTests.h"

#include <algorithm>
#include <array>

#include "values/ValueText.h"

namespace pentra {

// Case-sensitive: "NULL" is not a null word here.
bool IsNullWord(std::string_view text) { return text == "null" || text == "(null)"; }

bool IsNoValueWord(std::string_view text) {
  return text.empty() || text == "-" || text == "--" || EqualsIgnoringCase(text, "N/A");
}

bool IsEmptyNumberText(std::string_view text) {
  text = TrimView(text);
  return IsNoValueWord(text) || EqualsIgnoringCase(text, "null") || EqualsIgnoringCase(text, "na") ||
         EqualsIgnoringCase(text, "nan");
}

bool IsEmptyBooleanText(std::string_view text) { return text.empty() || EqualsIgnoringCase(text, "N/A"); }

bool IsEmptyDate(std::string_view text) {
  // 1899-12-31 and 1900-01-01 are real dates: they are kept as dates.
  static constexpr std::array<std::string_view, 4> kZeroDates = {"null", "0000-00-00 00:00:00.0", "00-00-0000",
                                                                 "0/0/0 0:0:0.0"};
  // Zero dates match exactly, untrimmed and case-sensitive.
  return IsNoValueWord(text) || std::find(kZeroDates.begin(), kZeroDates.end(), text) != kZeroDates.end();
}

}  // namespace pentra
