#pragma once
// The date parser of SQLite: dates are written as ISO text, year-month-day
// hour:minute:second.fraction, each part as the value wrote it.
#include <string_view>
#include <vector>

#include "values/DateFormatParser.h"

namespace pentra {

class TSqliteDateFormatParser : public TDateFormatParser {
public:
  TSqliteDateFormatParser();

protected:
  std::string ConvertToTarget(std::string_view value, TFormatIndex format) override;
  void FinishValue(std::string& value) const override;

private:
  // Every format but the spreadsheet serial numbers and "yyyymm"; the words of each format.
  void InitConvertibleFormats();
  // The value with local AM/PM words and month names in English, when the format has them.
  std::string_view TranslateLocalWords(std::string_view value, TFormatIndex format);

  // Which words each format's name holds, read once from the names rather than per value.
  struct TFormatWords {
    bool amPm = false;        // the name has "AM"
    bool monthNames = false;  // the name has "MON", ignoring case
    // The database's own form of the format's values ("9999-99-99 99:99:99", 9 a digit)
    // when the format writes a value in that form unchanged; empty for the other formats.
    std::string_view ownForm;
  };
  std::vector<TFormatWords> formatWords_;
  std::string translated_;  // reused between values
};

}  // namespace pentra
