#pragma once
// The date parser of SQLite: dates are written as ISO text, "yyyy-mm-dd hh:mm:ss.fraction",
// every part zero-padded, a time's offset from UTC kept after it as "+hh:mm" (SQLite's date
// functions read it). A time in UTC ("Z", "UTC") has no offset written: SQLite reads a time
// without one as UTC.
#include <optional>
#include <string>
#include <string_view>

#include "values/DateFormatParser.h"

namespace pentra {

class TSqliteDateFormatParser : public TDateFormatParser {
public:
  TSqliteDateFormatParser() = default;

protected:
  // A value is read by the column's format; a value that format does not read is read by its
  // own form in the column's day/month order. A four-digit value is a year. A value nothing
  // reads in the column's order (another order's date, the 30th of February, no date at all)
  // throws UnconvertibleValue.
  std::string ConvertToTarget(std::string_view value, const TFormatSetting& setting) override;
  void FinishValue(std::string& value) const override;

private:
  // The database's text of a value (as received, and as the detector normalises it) read by a
  // format that is no serial number; nothing when the format does not read it.
  std::optional<std::string> ReadAs(TFormatIndex format, std::string_view value, std::string_view normalised) const;
  [[noreturn]] void Fail(std::string_view value, const TFormatSetting& setting) const;

  std::string normalised_;  // reused between values
};

}  // namespace pentra
