/*
 * Tests sample text for two column checks: whether a detected format name makes a date column, and
 * whether every non-empty, non-"N/A" sample reads as a plain number with "." as its point. Rows
 * shorter than the column count as empty.
 */
#include "values/SampleColumns.h"

#include <charconv>

#include "values/ValueText.h"

namespace pentra {

namespace {

bool ReadsAsNumber(std::string_view text) {
  text = TrimView(text);
  // from_chars does not accept a leading plus sign, so it is removed and "+5" counts as a number.
  if (text.starts_with('+')) text.remove_prefix(1);
  // This character check keeps out texts such as "inf" and "nan" that from_chars would accept.
  bool plainCharacters = text.find_first_not_of("0123456789.-eE") == std::string_view::npos;
  double number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return plainCharacters && error == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool IsDateColumnFormat(std::string_view format) {
  return !EqualsIgnoringCase(format, kCannotDetectColumn) && !ContainsIgnoringCase(format, "EXCEL") &&
         format != "yyyymm" && format != "yymmdd";
}

bool IsNumericSampleColumn(const TSampleRows& rows, size_t column) {
  bool anyNumber = false;
  for (const auto& row : rows) {
    std::string_view text = column < row.size() ? std::string_view(row[column]) : std::string_view();
    if (text.empty() || EqualsIgnoringCase(text, "N/A")) continue;
    if (!ReadsAsNumber(text)) return false;
    anyNumber = true;
  }
  return anyNumber;
}

}  // namespace pentra
