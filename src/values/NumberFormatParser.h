#pragma once
// Reads the numbers of a column, each value by its own form: plain and scientific numbers,
// thousands separators, a decimal comma, a minus sign in front or behind, accounting
// brackets, dollar amounts, NumberInt(...) and NumberLong(...), yes/no words, and
// hexadecimal digits where nothing else reads. Only what one value cannot tell by itself
// ("1,234": a thousands separator or a decimal comma) is left to the caller's assumption.
#include <optional>
#include <string>
#include <string_view>

namespace pentra {

// The character that separates a number's fraction.
enum class TDecimalMark { Unknown, FullStop, Comma };

// "." or ",".
char DecimalMarkChar(TDecimalMark mark);

// How a value wrote its number: in decimal digits (with any separators, sign or currency
// around them), as a yes/no word, as hexadecimal digits.
enum class TNumberWriting { Decimal, Word, Hex };

struct TNumberReading {
  std::string number;  // plain number text: "-1234.56", "2.5e-3", "26", "1"
  TNumberWriting writing = TNumberWriting::Decimal;
  // The decimal mark the value shows by itself ("12.5", "1,5", "1,234.56", "2.750.000");
  // Unknown for a value that shows none ("5", "1E5", "1A", "1,234").
  TDecimalMark shown = TDecimalMark::Unknown;
  bool ambiguous = false;  // the assumed decimal mark decided the reading ("1,234")
};

class TNumberFormatParser {
public:
  // The locale's decimal mark decides an ambiguous value when the column has no evidence.
  TNumberFormatParser();
  explicit TNumberFormatParser(std::string_view decimalSeparator);

  TDecimalMark LocaleMark() const { return localeMark_; }

  // The value's number, or nothing when it is no number. An ambiguous value is read with
  // `assumed` (the locale's mark when Unknown). Throws UnconvertibleValue for hexadecimal
  // digits beyond 64 bits.
  std::optional<TNumberReading> Read(std::string_view value, TDecimalMark assumed) const;

private:
  TDecimalMark localeMark_;
};

// A number as SQL and SQLite read it: an optional sign, digits with at most one ".", an
// optional exponent ("-12", "3.5", ".5", "1e-3").
bool IsNumberLiteral(std::string_view text);

}  // namespace pentra
