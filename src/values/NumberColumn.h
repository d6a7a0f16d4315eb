#pragma once
// The numbers of one column. Each value is read by its own form; the column's evidence
// decides only what one value cannot tell by itself ("1,234": thousands or a decimal
// comma). The first value that shows its decimal mark ("12.5", "1,5", "1,234.56",
// "2.750.000") settles the column's mark, sample values first; an ambiguous value read
// before any evidence settles it by the locale. A value whose mark contradicts the
// settled one is no number of this column: the two would be read by different rules.
#include <string>
#include <string_view>
#include <vector>

#include "values/DateFormatNames.h"
#include "values/NumberFormatParser.h"

namespace pentra {

class TNumberColumn {
public:
  explicit TNumberColumn(const TNumberFormatParser& parser) : parser_(&parser) {}

  // A value seen ahead of the rows (a sample): settles the mark when it shows one and none
  // is settled yet. A text that is no number is passed over.
  void Observe(std::string_view value);
  // The value's reading. Throws UnconvertibleValue for a text that is no number and for a
  // decimal mark that contradicts the column's.
  TNumberReading Read(std::string_view value);

  // Says how an ambiguous value was read and what decided it:
  //   "\"1,234\" can be read with thousands separators or a decimal comma; read as 1234,
  //    as the column's value \"12.5\" shows"
  std::string AmbiguityNote(std::string_view value, const TNumberReading& reading) const;

private:
  void Settle(TDecimalMark mark, std::string_view value, bool byLocale);

  const TNumberFormatParser* parser_;
  TDecimalMark mark_ = TDecimalMark::Unknown;
  std::string settledBy_;  // the value that settled the mark
  bool byLocale_ = false;  // an ambiguous value settled it by the locale
};

// What the sample values of a column are as numbers written in decimal (not words, not
// hexadecimal), read as the column's writer reads them; empty and "N/A" values are passed
// over, and a column without any value is None.
enum class TSampleNumbers { None, Int32, Whole, Real };
TSampleNumbers ReadSampleNumbers(const TSampleRows& rows, size_t column);

// What the sample values of a number column show before the run, read as its writer will
// read them: the first value that will fail its row, or how the first value that cannot tell
// by itself will be read; empty when neither.
std::string SampleNumbersNote(const TSampleRows& rows, size_t column);

// Each sample value of a number column as its writer will read it, for a preview: the plain
// number ("1234.56" for "1,234.56"), the value itself where the writer stores NULL, or the
// value marked "(fails its row)". A row shorter than the column gives an empty text.
std::vector<std::string> SampleNumbersAsRead(const TSampleRows& rows, size_t column);

}  // namespace pentra
