#pragma once
// Classifies how the numbers of a column are written and rewrites each value into plain
// number text.
#include <string>
#include <string_view>

namespace pentra {

enum class TNumberFormat {
  nfUndefined,   // not yet classified
  nfNethedland,  // decimal comma, or a trailing minus sign
  nfBoolean,     // a yes/no word
  nfHex,         // hexadecimal digits
  nfDollar,      // a dollar amount
  nfNumberInt,   // NumberInt(...)
  nfNumberLong,  // NumberLong(...)
  nfNormal,      // anything else
};

// The member's name, e.g. "nfNethedland".
std::string_view NumberFormatName(TNumberFormat format);

// Values bound as parameters; every other target writes the value into SQL text.
inline constexpr std::string_view kNumberTargetDB = "DB";
inline constexpr std::string_view kNumberTargetSQL = "SQL";

class TNumberFormatParser {
public:
  // Reads the system's decimal separator once.
  TNumberFormatParser();
  explicit TNumberFormatParser(std::string decimalSeparator);

  // Never nfUndefined.
  TNumberFormat ClassifyNumber(std::string_view value) const;
  // Throws Error for a hexadecimal value that is no 64-bit integer.
  std::string ConvertNumber(std::string_view value, TNumberFormat format,
                            std::string_view target) const;

private:
  bool DecimalComma() const { return decimalSeparator_ == ","; }
  bool IsNethedland(std::string_view value) const;
  std::string Rewrite(std::string_view value, TNumberFormat format, bool toDB) const;

  std::string decimalSeparator_;
};

// A number as SQL and SQLite read it: an optional sign, digits with at most one ".", an
// optional exponent ("-12", "3.5", ".5", "1e-3"). What the number rules give for a text
// that is no number fails this test.
bool IsNumberLiteral(std::string_view text);

}  // namespace pentra
