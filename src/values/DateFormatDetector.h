#pragma once
// Guesses how a date or time text is written by trying the ordered format table.
#include <span>
#include <string_view>

#include "values/DateFormatTable.h"

namespace pentra {

class TDateFormatDetector {
public:
  TDateFormatDetector();

  // The name of the first format whose pattern matches the normalised value (trimmed, upper
  // case, one pair of enclosing double and then single quotes removed), else "Cannot Detect".
  // The text lives as long as the process. Thread-safe.
  std::string_view Detect(std::string_view value) const;
  // The value as the patterns see it: trimmed, upper case, enclosing quotes removed.
  static void Normalise(std::string_view value, std::string& out);

  std::span<const TDateFormatEntry> Formats() const { return table_; }

private:
  std::span<const TDateFormatEntry> table_;
};

}  // namespace pentra
