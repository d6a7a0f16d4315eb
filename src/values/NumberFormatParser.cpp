/*
 * Reads one value as a number by trying its forms in turn. The text is unquoted and tried as a
 * yes/no word. NumberInt or NumberLong wrappers are then unwrapped, and the sign, brackets and
 * dollar prefix are split off before ReadDecimal reads the body. Hexadecimal is tried only when
 * that fails. ReadDecimal decides the roles of "," and ".": with both kinds present the last one
 * is the decimal mark, a repeated single kind groups thousands, and a lone separator goes to
 * ReadOneSeparator, where a grouped three-digit tail is ambiguous and the assumed mark decides it.
 */
#include "values/NumberFormatParser.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "app/LocaleFacts.h"
#include "values/UnconvertibleValue.h"
#include "values/ValueText.h"

namespace pentra {

namespace {

// Matched against the lowered text by WordNumber, so "YES" or "On" also count.
constexpr std::array<std::string_view, 6> kTrueWords = {"true", "t", "y", "yes", "on", "\u662f"};
constexpr std::array<std::string_view, 6> kFalseWords = {"false", "f", "n", "no", "off", "\u5426"};

bool IsOneOf(std::string_view word, std::span<const std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), IsDigit); }

char OtherSeparator(char separator) { return separator == ',' ? '.' : ','; }

TDecimalMark MarkOf(char separator) { return separator == ',' ? TDecimalMark::Comma : TDecimalMark::FullStop; }

// "1", "0", or nothing for a text that is no yes/no word.
std::optional<std::string> WordNumber(std::string_view value) {
  std::string lower;
  AppendLower(lower, value);
  if (IsOneOf(lower, kTrueWords)) return "1";
  if (IsOneOf(lower, kFalseWords)) return "0";
  return std::nullopt;
}

// The text inside "NumberInt(...)" or "NumberLong(...)", else the value.
std::string_view Unwrapped(std::string_view value) {
  // The prefix is case-sensitive and the closing bracket optional; "NumberLong( 42 )" gives "42".
  for (const std::string_view opener : {"NumberInt(", "NumberLong("}) {
    if (!value.starts_with(opener)) continue;
    value.remove_prefix(opener.size());
    if (value.ends_with(')')) value.remove_suffix(1);
    return TrimView(value);
  }
  return value;
}

// A number's digits and separators without its sign: "($1,234.56)", "-$5", "12.50-" and
// "US$100" give "1,234.56", "5", "12.50" and "100". At most one sign is allowed.
struct TSignedBody {
  std::string_view body;
  bool negative = false;
};

std::optional<TSignedBody> SplitSign(std::string_view value) {
  TSignedBody result{value};
  std::string_view& body = result.body;
  int negatives = 0;
  if (body.size() > 1 && body.starts_with('(') && body.ends_with(')')) {
    body = body.substr(1, body.size() - 2);
    ++negatives;
  }
  // A plus sign is removed without counting as a sign.
  if (body.starts_with('-') || body.starts_with('+')) {
    negatives += body.front() == '-';
    body.remove_prefix(1);
  }
  // The currency comes after the sign, so "-$5" reads while "$-5" leaves "-5", which ReadDecimal
  // rejects.
  if (body.starts_with("US$")) body.remove_prefix(3);
  else if (body.starts_with('$')) body.remove_prefix(1);
  if (body.ends_with('-')) {
    body.remove_suffix(1);
    ++negatives;
  }
  // "(-5)" carries two signs and gives nothing; a lone "-" leaves an empty body.
  if (negatives > 1 || body.empty()) return std::nullopt;
  result.negative = negatives == 1;
  return result;
}

// Digits grouped by thousands: a first group of one to three digits that does not begin
// with 0, then groups of exactly three ("1,234,567").
bool IsGrouped(std::string_view text, char separator) {
  size_t end = text.find(separator);
  // A text without the separator fails here, as npos exceeds 3, and a leading 0 makes "0,123"
  // ungrouped, so that value reads as a fraction.
  if (text.empty() || end == 0 || end > 3 || text.front() == '0' || !AllDigits(text.substr(0, end))) return false;
  while (end != std::string_view::npos) {
    const size_t next = text.find(separator, end + 1);
    const std::string_view group = text.substr(end + 1, next == std::string_view::npos ? std::string_view::npos : next - end - 1);
    // "1,23" and "1,2345" fail on a group that is not three digits.
    if (group.size() != 3 || !AllDigits(group)) return false;
    end = next;
  }
  return true;
}

std::string WithoutSeparators(std::string_view text) {
  std::string digits(text);
  // The body holds only digits and separators, so this leaves the digits.
  std::erase_if(digits, [](char c) { return !IsDigit(c); });
  return digits;
}

// Whole digits and a fraction as plain number text: ".5" gives "0.5", "5." gives "5".
std::string PlainNumber(std::string whole, std::string_view fraction) {
  if (whole.empty()) whole = "0";
  if (!fraction.empty()) {
    whole += '.';
    whole += fraction;
  }
  return whole;
}

// "2.5E-3": digits with at most one ".", then the exponent.
std::optional<TNumberReading> ReadScientific(std::string_view body, size_t e) {
  const std::string_view mantissa = body.substr(0, e);
  std::string_view exponent = body.substr(e + 1);
  if (exponent.starts_with('+') || exponent.starts_with('-')) exponent.remove_prefix(1);
  // The mantissa may hold only digits and one "."; "1,5E3" is rejected, and the text is kept as
  // written with no mark shown.
  if (exponent.empty() || !AllDigits(exponent) || mantissa.find_first_not_of("0123456789.") != std::string_view::npos ||
      !IsNumberLiteral(mantissa))
    return std::nullopt;
  return TNumberReading{std::string(body)};
}

// A body with one "," or one "." only.
TNumberReading ReadOneSeparator(std::string_view body, char separator, TDecimalMark assumed) {
  // The caller passes a body with exactly one separator, so the find succeeds.
  const size_t at = body.find(separator);
  const std::string_view whole = body.substr(0, at);
  const std::string_view fraction = body.substr(at + 1);
  // "1,234" and "1.500": thousands or a fraction, which the value cannot tell
  if (fraction.size() == 3 && IsGrouped(body, separator)) {
    // With a comma assumed, "1,234" gives "1.234"; with a full stop assumed, it gives "1234".
    const bool isFraction = assumed == MarkOf(separator);
    return {isFraction ? PlainNumber(std::string(whole), fraction) : WithoutSeparators(body), TNumberWriting::Decimal,
            TDecimalMark::Unknown, true};
  }
  // "1,5" gives "1.5" and shows the comma; "12,3456" is not grouped and also reads as a fraction.
  return {PlainNumber(std::string(whole), fraction), TNumberWriting::Decimal, MarkOf(separator)};
}

// Digits with "," and "." in any of their roles, or scientific notation.
std::optional<TNumberReading> ReadDecimal(std::string_view body, TDecimalMark assumed) {
  // Any "e" or "E" sends the body to scientific reading, which rejects separators.
  if (const size_t e = body.find_first_of("eE"); e != std::string_view::npos) return ReadScientific(body, e);
  // A body with other characters gives nothing here, leaving it to ReadHex.
  if (body.find_first_not_of("0123456789,.") != std::string_view::npos || body == "," || body == ".")
    return std::nullopt;
  const size_t last = body.find_last_of(",.");
  // Plain digits are kept as written ("007" stays "007") and show no mark.
  if (last == std::string_view::npos) return TNumberReading{std::string(body)};
  const char separator = body[last];
  const bool bothKinds = body.find(OtherSeparator(separator)) != std::string_view::npos;
  const bool repeated = body.find(separator) != last;
  if (bothKinds) {
    // the last separator is the decimal mark, the other groups thousands: "1,234.56"
    const std::string_view whole = body.substr(0, last);
    // "1,234.56" has the grouped whole "1,234"; a repeated decimal separator or a badly grouped
    // whole such as "12,34.5" gives nothing.
    if (repeated || !IsGrouped(whole, OtherSeparator(separator))) return std::nullopt;
    return TNumberReading{PlainNumber(WithoutSeparators(whole), body.substr(last + 1)), TNumberWriting::Decimal,
                          MarkOf(separator)};
  }
  if (repeated) {
    // only thousands: "1,234,567" and "2.750.000" show the other mark as the decimal one
    if (!IsGrouped(body, separator)) return std::nullopt;
    // "1,234,567" shows a full stop as the decimal mark, since its commas group thousands.
    return TNumberReading{WithoutSeparators(body), TNumberWriting::Decimal, MarkOf(OtherSeparator(separator))};
  }
  return ReadOneSeparator(body, separator, assumed);
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "1A", "FF", "ABC" (upper-case digits with at least one letter) or "0x1a": the 64-bit
// two's-complement integer, so 16 digits beginning with 8 to F give a negative number.
std::optional<std::string> ReadHex(std::string_view value) {
  std::string_view digits = value;
  // Only with the 0x prefix may the digits be lower-case; without it they must be upper-case and
  // hold a letter, so "123" is no hexadecimal.
  if (value.starts_with("0x") || value.starts_with("0X")) {
    digits.remove_prefix(2);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return HexDigitValue(c) >= 0; }))
      return std::nullopt;
  } else if (value.empty() || value.find_first_not_of("0123456789ABCDEF") != std::string_view::npos ||
             value.find_first_of("ABCDEF") == std::string_view::npos) {
    return std::nullopt;
  }
  // Leading zeros go before the length check, so padded values up to 16 significant digits fit.
  digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
  if (digits.size() > 16) throw UnconvertibleValue(value, "a hexadecimal number of at most 16 digits");
  uint64_t number = 0;
  // Each digit shifts in four bits; the signed conversion turns "FFFFFFFFFFFFFFFF" into "-1".
  for (const char c : digits) number = number << 4 | static_cast<uint64_t>(HexDigitValue(c));
  return std::to_string(static_cast<int64_t>(number));
}

// One pair of enclosing single quotes, then of double quotes, goes; the rest is trimmed.
std::string Unquoted(std::string_view value) {
  // Trimming on both sides lets "' 5 '" give "5".
  std::string text(TrimView(value));
  RemoveEnclosingQuotes(text, '\'');
  RemoveEnclosingQuotes(text, '"');
  return std::string(TrimView(text));
}

}  // namespace

// Unknown gives "." too.
char DecimalMarkChar(TDecimalMark mark) { return mark == TDecimalMark::Comma ? ',' : '.'; }

TNumberFormatParser::TNumberFormatParser() : TNumberFormatParser(GetLocaleFacts().decimalSeparator) {}

TNumberFormatParser::TNumberFormatParser(std::string_view decimalSeparator)
    : localeMark_(decimalSeparator == "," ? TDecimalMark::Comma : TDecimalMark::FullStop) {}

std::optional<TNumberReading> TNumberFormatParser::Read(std::string_view value, TDecimalMark assumed) const {
  const std::string text = Unquoted(value);
  // Words come first, so "F" reads as the false word "0" and not as hexadecimal 15.
  if (std::optional<std::string> word = WordNumber(text)) return TNumberReading{std::move(*word), TNumberWriting::Word};
  const std::string_view unwrapped = Unwrapped(text);
  if (const std::optional<TSignedBody> signedBody = SplitSign(unwrapped)) {
    std::optional<TNumberReading> reading =
        ReadDecimal(signedBody->body, assumed == TDecimalMark::Unknown ? localeMark_ : assumed);
    if (reading) {
      // The sign is prefixed to the plain number: "(1,234.56)" gives "-1234.56".
      if (signedBody->negative) reading->number.insert(0, 1, '-');
      return reading;
    }
  }
  // Hexadecimal is read from the unwrapped text with its sign, so "-1A" is no number; this step
  // may throw.
  if (std::optional<std::string> hex = ReadHex(unwrapped)) return TNumberReading{std::move(*hex), TNumberWriting::Hex};
  return std::nullopt;
}

bool IsNumberLiteral(std::string_view text) {
  size_t i = 0;
  // Advances i over digits and returns how many it passed.
  const auto digits = [&] {
    const size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  // At least one digit on either side of the point: "." fails, ".5" and "5." pass.
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // An exponent needs digits: "1e" and "1e+" fail.
    if (digits() == 0) return false;
  }
  return i == text.size();
}

}  // namespace pentra
