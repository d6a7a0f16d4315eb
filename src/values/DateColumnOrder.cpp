/*
 * Decides the day/month order of a column and finds table formats that read its values. Values are
 * normalised as the detector does before any matching. OwnFormat and CommonFormat both make two
 * passes over the table: first formats whose detection pattern matches and whose reading succeeds,
 * then formats whose reading alone succeeds, so a format the detector itself would name wins.
 * ReadOrder asks OwnFormat for both orders per value and lets a value that reads in one order only
 * settle the column.
 */
#include "values/DateColumnOrder.h"

#include <algorithm>

#include "app/LocaleFacts.h"
#include "values/DateFormatDetector.h"
#include "values/DateReading.h"

namespace pentra {

namespace {

std::string Normalised(std::string_view value) {
  std::string normalised;
  TDateFormatDetector::Normalise(value, normalised);
  return normalised;
}

bool FitsOrder(const TDateFormatEntry& format, TDayMonthOrder order) {
  // Formats with no day/month question, such as year-first ones, fit either order.
  return format.order == TDayMonthOrder::None || format.order == order;
}

TDatePart LeadingPart(const TDateFormatEntry& format) {
  // With no parts the lead is None, so the two-digit-year rule below never applies.
  return format.reading.parts.empty() ? TDatePart::None : format.reading.parts.front();
}

}  // namespace

TDayMonthOrder RegionalDayMonthOrder() {
  return GetLocaleFacts().dayFirst ? TDayMonthOrder::DayFirst : TDayMonthOrder::MonthFirst;
}

std::string_view DescribeOrder(TDayMonthOrder order) {
  return order == TDayMonthOrder::DayFirst ? "day first (dd/mm)" : "month first (mm/dd)";
}

bool TDateColumnReader::Reads(size_t format, std::string_view value) const {
  const TDateFormatEntry& entry = formats_[format];
  // Spreadsheet serial formats are judged by their pattern alone; every other format must also
  // yield a date from ReadDateTime.
  if (entry.serial) return entry.reading.pattern.Matches(value);
  return ReadDateTime(entry, value, translator_).has_value();
}

std::optional<size_t> TDateColumnReader::OwnFormat(std::string_view value, TDayMonthOrder order,
                                                   bool withSerial) const {
  const std::string normalised = Normalised(value);
  for (const bool asNamed : {true, false}) {
    for (size_t format = 0; format < formats_.size(); ++format) {
      const TDateFormatEntry& entry = formats_[format];
      if (!FitsOrder(entry, order) || (!withSerial && entry.serial)) continue;
      // In the first pass the detection pattern and the reading must both succeed; in the second
      // the reading alone decides.
      if ((asNamed && !entry.pattern.Matches(normalised)) || !Reads(format, normalised)) continue;
      // 17/07/15 is the 17th of July in one order and no date in the other: never 2017-07-15.
      if (LeadingPart(entry) == TDatePart::TwoDigitYear && WrittenDayOrMonthFirst(normalised)) continue;
      return format;
    }
  }
  return std::nullopt;
}

bool TDateColumnReader::WrittenDayOrMonthFirst(std::string_view normalised) const {
  return std::any_of(formats_.begin(), formats_.end(), [&](const TDateFormatEntry& format) {
    const TDatePart lead = LeadingPart(format);
    // Uses the reading pattern only, without checking that the parts make a real date.
    return (lead == TDatePart::Day || lead == TDatePart::Month) && format.reading.pattern.Matches(normalised);
  });
}

TColumnDateOrder TDateColumnReader::ReadOrder(std::span<const std::string> values) const {
  // Starts from the regional order, unproven, with no disputed value.
  TColumnDateOrder result{.order = RegionalDayMonthOrder()};
  for (const std::string& value : values) {
    // A format that reads the value in one order alone is one whose day and month trade places.
    const std::optional<size_t> dayFirst = OwnFormat(value, TDayMonthOrder::DayFirst, false);
    const std::optional<size_t> monthFirst = OwnFormat(value, TDayMonthOrder::MonthFirst, false);
    // Example: 25/02/2024 reads only day-first and proves DayFirst; 02/25/2024 reads only
    // month-first; 04/02/2024 reads both and proves nothing.
    if (dayFirst.has_value() != monthFirst.has_value()) {
      // The first proof wins; a later value that reads only in the other order does not change it.
      if (!result.proven) {
        result.order = dayFirst ? TDayMonthOrder::DayFirst : TDayMonthOrder::MonthFirst;
        result.proven = true;
      }
    } else if (dayFirst && result.disputed.empty() && ReadsDifferently(value, *dayFirst, *monthFirst)) {
      result.disputed = value;
    }
  }
  return result;
}

bool TDateColumnReader::ReadsDifferently(std::string_view value, size_t format, size_t otherFormat) const {
  const std::string normalised = Normalised(value);
  // Both formats were found by OwnFormat without serials, so each of them already returned a date
  // for this normalised value.
  return IsoText(*ReadDateTime(formats_[format], normalised, translator_)) !=
         IsoText(*ReadDateTime(formats_[otherFormat], normalised, translator_));
}

std::optional<size_t> TDateColumnReader::CommonFormat(std::span<const std::string> values,
                                                      TDayMonthOrder order) const {
  std::vector<std::string> normalised;
  // Normalised once, not again for each format.
  for (const std::string& value : values) normalised.push_back(Normalised(value));
  for (const bool asNamed : {true, false}) {
    for (size_t format = 0; format < formats_.size(); ++format) {
      if (!FitsOrder(formats_[format], order)) continue;
      const auto reads = [&](const std::string& value) {
        return (!asNamed || formats_[format].pattern.Matches(value)) && Reads(format, value);
      };
      // The emptiness check keeps all_of, which is true for no values, from picking the first
      // format.
      if (!normalised.empty() && std::all_of(normalised.begin(), normalised.end(), reads)) return format;
    }
  }
  return std::nullopt;
}

}  // namespace pentra
