#pragma once
// The date formats that fit every sample value of a column, with the date each of them
// reads each value as. Formats that read the same values as different dates (03/04/2021 as
// dd/mm/yyyy or mm/dd/yyyy) make the column ambiguous; the field map shows it so that no
// one imports such dates unaware. The detector's choice of a format is not changed by this.
#include <string>
#include <string_view>
#include <vector>

#include "values/DateFormatNames.h"

namespace pentra {

class TDateFormatDetector;
class TDateLocaleTranslator;

struct TDateFormatFit {
  std::string Format;
  // The date part each usable sample reads as ("2021-04-03", "2021-04", or empty for a
  // time), parallel to the samples.
  std::vector<std::string> Dates;
};

struct TColumnDateFit {
  std::vector<std::string> Samples;  // the usable samples, neither empty nor "N/A", in row order
  std::vector<TDateFormatFit> Fits;  // every format that fits all of them, in table order

  // The first fit of each different reading of the samples, in table order.
  std::vector<const TDateFormatFit*> Readings() const;
  // Two fitting formats read some sample as different dates.
  bool Ambiguous() const { return Readings().size() > 1; }
  // The samples the readings disagree on, in row order.
  std::vector<size_t> DisputedSamples() const;
  // The format (ignoring case) fits every sample.
  bool IsFitting(std::string_view format) const;
};

// A format fits a value when its pattern matches the value as the detector sees it and the
// date it reads is a real calendar date.
TColumnDateFit FitDateFormats(const TDateFormatDetector& detector, const TDateLocaleTranslator& translator,
                              const TSampleRows& rows, size_t column);

// The warning for a format cell; empty when there is none. It names the formats and the
// values they read differently, or, when the chosen format is one of the table's and some
// sample does not fit it, that sample and the formats that fit every sample.
std::string DateFormatNote(const TColumnDateFit& fit, std::string_view chosenFormat, const TDateFormatDetector& detector,
                           const TDateLocaleTranslator& translator);

}  // namespace pentra
