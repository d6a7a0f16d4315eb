#pragma once
// The source texts the writers take as NULL, in one place. One list of words means "no
// value" wherever a number or a date is expected; each kind of column adds its own.
#include <string_view>

namespace pentra {

// Exactly "null" or "(null)": NULL in every column.
bool IsNullWord(std::string_view text);
// The text as it is: empty, "-", "--" or "N/A" in any case.
bool IsNoValueWord(std::string_view text);
// For number columns, in the table and in the SQL script alike: after trimming, a no-value
// word, or "null", "na" or "nan" in any case.
bool IsEmptyNumberText(std::string_view text);
// For boolean columns: empty, or "N/A" in any case.
bool IsEmptyBooleanText(std::string_view text);
// For date columns: a no-value word, "null", or a zero date ("0000-00-00 00:00:00.0",
// "00-00-0000", "0/0/0 0:0:0.0"). 1899-12-31 and 1900-01-01 are real dates.
bool IsEmptyDate(std::string_view text);

}  // namespace pentra
