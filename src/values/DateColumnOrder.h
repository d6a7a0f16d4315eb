#pragma once
// One day/month order for the dates of a column, from the evidence of its values: a value
// that reads only with the day first (25/02/2024) proves that order, one that reads only with
// the month first (02/25/2024) the other; values that read both ways (04/02/2024) follow it.
// Dots write the day first and year-first dates have no such question.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "values/DateFormatTable.h"

namespace pentra {

class TDateLocaleTranslator;

struct TColumnDateOrder {
  TDayMonthOrder order = TDayMonthOrder::MonthFirst;
  bool proven = false;  // a value proved the order; otherwise it is the regional one
  // The first value that reads as two different dates in the two orders; empty for none.
  std::string disputed;
};

// The order of the regional settings: the day first where their short date writes it
// first, else the month first.
TDayMonthOrder RegionalDayMonthOrder();
// "day first (dd/mm)" or "month first (mm/dd)".
std::string_view DescribeOrder(TDayMonthOrder order);

// Reads values of one column: detects the format of the column and of single values with
// the column's order.
class TDateColumnReader {
public:
  TDateColumnReader(std::span<const TDateFormatEntry> formats, const TDateLocaleTranslator& translator)
      : formats_(formats), translator_(translator) {}

  // The order the values prove (the first proof wins), else the regional order.
  TColumnDateOrder ReadOrder(std::span<const std::string> values) const;
  // The first format in table order that reads every value in the order; formats of the
  // other order are passed over. A format whose detection pattern matches too (fraction
  // digits as many as its name counts) comes first. Nothing when no format reads them all.
  std::optional<size_t> CommonFormat(std::span<const std::string> values, TDayMonthOrder order) const;
  // The first format in table order that reads the value in the order; spreadsheet serial
  // numbers only with `withSerial`; one whose detection pattern matches too comes first. A format that begins with a two-digit year does not read
  // a value that a format beginning with the day or the month matches in either order.
  std::optional<size_t> OwnFormat(std::string_view value, TDayMonthOrder order, bool withSerial) const;
  // The format reads the value: its pattern matches and the parts are a real date and time.
  bool Reads(size_t format, std::string_view value) const;

private:
  // The two formats read the value as different dates.
  // A format that begins with the day or the month matches the value (a real date or not).
  bool WrittenDayOrMonthFirst(std::string_view normalised) const;
  bool ReadsDifferently(std::string_view value, size_t format, size_t otherFormat) const;

  std::span<const TDateFormatEntry> formats_;
  const TDateLocaleTranslator& translator_;
};

}  // namespace pentra
