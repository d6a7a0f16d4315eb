#pragma once
// The date parser of SQLite: dates are written as ISO text, year-month-day
// hour:minute:second.fraction, each part as the value wrote it.
#include "values/DateFormatParser.h"

namespace pentra {

class TSqliteDateFormatParser : public TDateFormatParser {
public:
  TSqliteDateFormatParser();

protected:
  std::string ConvertToTarget(std::string_view value, TFormatIndex format) override;
  void FinishValue(std::string& value) const override;

private:
  // Every format but the spreadsheet serial numbers and "yyyymm".
  void InitConvertibleFormats();
  // The value with local AM/PM words and month names in English, when the format has them.
  std::string_view TranslateLocalWords(std::string_view value, TFormatIndex format);

  std::string translated_;  // reused between values
};

}  // namespace pentra
