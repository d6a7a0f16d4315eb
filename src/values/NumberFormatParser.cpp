#include "values/NumberFormatParser.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <span>

#include "app/Error.h"
#include "app/LocaleFacts.h"
#include "app/TextUtils.h"
#include "values/ValueText.h"

namespace pentra {

namespace {

constexpr std::array<std::string_view, 8> kFormatNames = {
    "nfUndefined", "nfNethedland", "nfBoolean",    "nfHex",
    "nfDollar",    "nfNumberInt",  "nfNumberLong", "nfNormal"};

constexpr std::array<std::string_view, 8> kBooleanWords = {"true", "false", "y",      "n",
                                                           "yes",  "no",    "\u662f", "\u5426"};
constexpr std::array<std::string_view, 4> kTrueWords = {"true", "y", "yes", "\u662f"};

std::string LowerTrimmed(std::string_view value) {
  std::string lower;
  AppendLower(lower, TrimView(value));
  return lower;
}

bool IsOneOf(std::string_view word, std::span<const std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

bool IsUpperHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

bool IsHexText(std::string_view value) {
  return !value.empty() && std::all_of(value.begin(), value.end(), IsUpperHexDigit) &&
         value.find_first_of("ABCDEF") != std::string_view::npos;
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The value as a 64-bit two's-complement integer.
int64_t ReadHex64(std::string_view value) {
  std::string_view digits = value.substr(std::min(value.find_first_not_of('0'), value.size()));
  bool valid = !value.empty() && digits.size() <= 16;
  uint64_t number = 0;
  for (char c : digits) {
    int digit = HexDigitValue(c);
    valid = valid && digit >= 0;
    number = number << 4 | static_cast<uint64_t>(digit & 0xF);
  }
  if (!valid) throw Error("'" + std::string(value) + "' is not a valid integer value");
  return static_cast<int64_t>(number);
}

// The general floating-point text: up to 15 significant digits in full, a longer number with
// 15 significant digits and an exponent ("9.22337203685478E18").
std::string GeneralFloatText(double number, std::string_view decimalSeparator) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.15G", number);
  std::string text = buffer;
  size_t exponent = text.find('E');
  if (exponent != std::string::npos) {
    std::string mantissa = text.substr(0, exponent);
    bool negative = text[exponent + 1] == '-';
    std::string digits = text.substr(exponent + 2);
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    text = mantissa + "E" + (negative ? "-" : "") + digits;
  }
  ReplaceEveryChar(text, '.', decimalSeparator);
  return text;
}

std::string AfterFirst(std::string_view value, std::string_view marker) {
  size_t at = value.find(marker);
  return at == std::string_view::npos ? std::string() : std::string(value.substr(at + marker.size()));
}

// The text after "NumberInt(" or "NumberLong(", without a final ")".
std::string WrappedNumber(std::string_view value, std::string_view opener) {
  std::string inner = AfterFirst(value, opener);
  if (!inner.empty() && inner.back() == ')') inner.pop_back();
  return inner;
}

// Decimal comma and trailing minus: "1.234,56" gives "1234.56", "12-" gives "-12".
std::string DecimalCommaRewrite(std::string_view value) {
  std::string text(value);
  if (!text.empty() && text.back() == '-') text = "-" + text.substr(0, text.find('-'));
  RemoveEveryChar(text, '.');
  ReplaceEveryChar(text, ',', ".");
  return text;
}

}  // namespace

std::string_view NumberFormatName(TNumberFormat format) {
  return kFormatNames[static_cast<size_t>(format)];
}

TNumberFormatParser::TNumberFormatParser()
    : TNumberFormatParser(GetLocaleFacts().decimalSeparator) {}

TNumberFormatParser::TNumberFormatParser(std::string decimalSeparator)
    : decimalSeparator_(std::move(decimalSeparator)) {}

bool TNumberFormatParser::IsNethedland(std::string_view value) const {
  if (value.ends_with('-')) return true;
  size_t comma = value.find(',');
  if (comma == std::string_view::npos || comma + 1 == value.size()) return false;
  std::string_view after = value.substr(comma + 1);
  // Three digits after a single comma read as thousands, unless the comma is the system's
  // decimal separator or the number begins with "0,".
  if (CodePointCount(after) == 3) return value.substr(0, comma) == "0" || DecimalComma();
  return after.find(',') == std::string_view::npos;
}

TNumberFormat TNumberFormatParser::ClassifyNumber(std::string_view value) const {
  if (IsNethedland(value)) return TNumberFormat::nfNethedland;
  if (IsOneOf(LowerTrimmed(value), kBooleanWords)) return TNumberFormat::nfBoolean;
  if (IsHexText(value)) return TNumberFormat::nfHex;
  std::string_view trimmed = TrimView(value);
  if (trimmed.starts_with("$") || trimmed.starts_with("US$")) return TNumberFormat::nfDollar;
  if (trimmed.starts_with("NumberInt")) return TNumberFormat::nfNumberInt;
  if (trimmed.starts_with("NumberLong")) return TNumberFormat::nfNumberLong;
  return TNumberFormat::nfNormal;
}

std::string TNumberFormatParser::Rewrite(std::string_view value, TNumberFormat format,
                                         bool toDB) const {
  switch (format) {
    case TNumberFormat::nfNethedland:
      return !toDB && DecimalComma() ? std::string(value) : DecimalCommaRewrite(value);
    case TNumberFormat::nfBoolean:
      return IsOneOf(LowerTrimmed(value), kTrueWords) ? "1" : "0";
    case TNumberFormat::nfHex:
      return GeneralFloatText(static_cast<double>(ReadHex64(value)), decimalSeparator_);
    case TNumberFormat::nfDollar:
      return AfterFirst(value, "$");
    case TNumberFormat::nfNumberInt:
      return WrappedNumber(value, "NumberInt(");
    case TNumberFormat::nfNumberLong:
      return WrappedNumber(value, "NumberLong(");
    case TNumberFormat::nfUndefined:
    case TNumberFormat::nfNormal:
      break;
  }
  std::string text(value);
  if (!toDB && DecimalComma())
    ReplaceEveryChar(text, '.', ",");
  else
    RemoveEveryChar(text, ',');
  return text;
}

std::string TNumberFormatParser::ConvertNumber(std::string_view value, TNumberFormat format,
                                               std::string_view target) const {
  bool toDB = target == kNumberTargetDB;
  // a plain number goes to the database as it is
  if (toDB && format == TNumberFormat::nfNormal && IsNumberLiteral(value)) return std::string(value);
  std::string text = Rewrite(value, format, toDB);
  if (!toDB && !DecimalComma() && !TrimView(decimalSeparator_).empty())
    ReplaceEveryChar(text, '.', decimalSeparator_);
  RemoveEnclosingQuotes(text, '\'');
  RemoveEnclosingQuotes(text, '"');
  std::string_view trimmed = TrimView(text);
  return trimmed.size() == text.size() ? text : std::string(trimmed);
}

bool IsNumberLiteral(std::string_view text) {
  size_t i = 0;
  const auto digits = [&] {
    const size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

}  // namespace pentra
