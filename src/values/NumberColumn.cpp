/*
 * Reads one column's numbers under one decimal mark for the whole column. TNumberColumn holds the
 * parser and the mark settled so far. Observe gathers evidence from sample values and never fails
 * on them, while Read reads a value, settles the mark on first evidence and rejects a value that
 * contradicts it. Each sample function first builds a column with ObservedColumn, so any sample
 * that shows a mark settles it before the first Read. It then reads the same samples again to
 * classify them, to explain the first ambiguity or failure, or to show them for a preview.
 */
#include "values/NumberColumn.h"

#include <charconv>
#include <cstdint>

#include "values/UnconvertibleValue.h"
#include "values/ValueTests.h"
#include "values/ValueText.h"

namespace pentra {

namespace {

// Any mark other than Comma is named "a decimal point".
std::string_view MarkName(TDecimalMark mark) { return mark == TDecimalMark::Comma ? "a decimal comma" : "a decimal point"; }

// A sample value the writer reads as a number, not one it takes for NULL.
bool HoldsSampleValue(const std::vector<std::string>& row, size_t column) {
  // A row shorter than the column counts as holding no value; NULL words and empty number text are
  // skipped, as the writer stores NULL for them.
  return column < row.size() && !IsNullWord(row[column]) && !IsEmptyNumberText(row[column]);
}

// A number column over the samples, their evidence taken.
TNumberColumn ObservedColumn(const TNumberFormatParser& parser, const TSampleRows& rows, size_t column) {
  // The column keeps a pointer to the parser, so callers declare the parser before the column it
  // must outlive.
  TNumberColumn numbers(parser);
  for (const auto& row : rows)
    if (HoldsSampleValue(row, column)) numbers.Observe(row[column]);
  return numbers;
}

// True only when from_chars takes the whole text and the value fits T: "1.5" stops at ".", and
// "3000000000" overflows int32_t but fits int64_t.
template <typename T>
bool ReadsWhole(std::string_view number) {
  T value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  return error == std::errc() && end == number.data() + number.size();
}

}  // namespace

void TNumberColumn::Observe(std::string_view value) {
  // Once a mark is settled, later samples cannot change it, so the first sample that shows one
  // wins.
  if (mark_ != TDecimalMark::Unknown) return;
  // The parser throws for hexadecimal beyond 16 digits; such a sample is passed over here and
  // fails later in Read.
  try {
    if (const std::optional<TNumberReading> reading = parser_->Read(value, mark_);
        reading && reading->shown != TDecimalMark::Unknown)
      Settle(reading->shown, value, false);
  } catch (const UnconvertibleValue&) {
    // a value that is no number shows nothing of the column's mark
  }
}

TNumberReading TNumberColumn::Read(std::string_view value) {
  // An Unknown mark_ makes the parser assume the locale's mark for an ambiguous value.
  std::optional<TNumberReading> reading = parser_->Read(value, mark_);
  if (!reading) throw UnconvertibleValue(TrimView(value), "a number");
  if (reading->shown != TDecimalMark::Unknown) {
    if (mark_ == TDecimalMark::Unknown) {
      Settle(reading->shown, value, false);
    } else if (reading->shown != mark_) {
      throw UnconvertibleValue(TrimView(value), "a number with " + std::string(MarkName(mark_)) +
                                                    " as the column's value \"" + settledBy_ + "\" has");
    }
  } else if (reading->ambiguous && mark_ == TDecimalMark::Unknown) {
    Settle(parser_->LocaleMark(), value, true);
  }
  return std::move(*reading);
}

void TNumberColumn::Settle(TDecimalMark mark, std::string_view value, bool byLocale) {
  mark_ = mark;
  settledBy_ = TrimView(value);
  byLocale_ = byLocale;
}

std::string TNumberColumn::AmbiguityNote(std::string_view value, const TNumberReading& reading) const {
  // Read has settled mark_ before any ambiguous reading reaches here, so the note never names
  // Unknown.
  std::string note = "\"" + std::string(TrimView(value)) +
                     "\" can be read with thousands separators or with a decimal mark; read as " + reading.number +
                     " with " + std::string(MarkName(mark_));
  if (byLocale_) return note + ", the system's decimal mark, as no value of the column showed its mark before";
  return note + " as the column's value \"" + settledBy_ + "\" shows";
}

TSampleNumbers ReadSampleNumbers(const TSampleRows& rows, size_t column) {
  const TNumberFormatParser parser;
  TNumberColumn numbers = ObservedColumn(parser, rows, column);
  // Starting at None gives None for a column without values; std::max relies on the order None <
  // Int32 < Whole < Real, so "12" then "3000000000" yields Whole.
  TSampleNumbers kind = TSampleNumbers::None;
  try {
    for (const auto& row : rows) {
      if (!HoldsSampleValue(row, column)) continue;
      const TNumberReading reading = numbers.Read(row[column]);
      // One word or hexadecimal value makes the whole column None.
      if (reading.writing != TNumberWriting::Decimal) return TSampleNumbers::None;
      const TSampleNumbers valueKind = ReadsWhole<int32_t>(reading.number)   ? TSampleNumbers::Int32
                                       : ReadsWhole<int64_t>(reading.number) ? TSampleNumbers::Whole
                                                                             : TSampleNumbers::Real;
      kind = std::max(kind, valueKind);
    }
  } catch (const UnconvertibleValue&) {
    // Any value that fails to read, including a contradicting mark, makes the column None.
    return TSampleNumbers::None;
  }
  return kind;
}

std::string SampleNumbersNote(const TSampleRows& rows, size_t column) {
  const TNumberFormatParser parser;
  TNumberColumn numbers = ObservedColumn(parser, rows, column);
  for (const auto& row : rows) {
    if (!HoldsSampleValue(row, column)) continue;
    try {
      const TNumberReading reading = numbers.Read(row[column]);
      // Only the first ambiguous value is described; reading stops there.
      if (reading.ambiguous) return numbers.AmbiguityNote(row[column], reading);
    } catch (const UnconvertibleValue& e) {
      return std::string(e.what()) + ": its row will fail";
    }
  }
  return "";
}

std::vector<std::string> SampleNumbersAsRead(const TSampleRows& rows, size_t column) {
  const TNumberFormatParser parser;
  TNumberColumn numbers = ObservedColumn(parser, rows, column);
  std::vector<std::string> shown;
  for (const auto& row : rows) {
    if (!HoldsSampleValue(row, column)) {
      // Values the writer stores as NULL are shown unchanged.
      shown.push_back(column < row.size() ? row[column] : std::string());
      continue;
    }
    try {
      shown.push_back(numbers.Read(row[column]).number);
    } catch (const UnconvertibleValue&) {
      shown.push_back(row[column] + " (fails its row)");
    }
  }
  return shown;
}

}  // namespace pentra
