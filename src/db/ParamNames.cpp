#include "db/ParamNames.h"

#include <charconv>

#include "app/TextUtils.h"
#include "db/TextCut.h"

namespace pentra {

namespace {

// What a parameter name may hold after its ":": ASCII letters, digits, "_" and the bytes
// of non-ASCII characters (SQLite reads those as letters).
bool IsParamNameByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x80 || c == '_' || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
}

// The number after the counter's "_", or nothing when the text after it is not a number.
int CounterAfterUnderscore(std::string_view remainder) {
  int value = 0;
  const std::string_view digits = remainder.substr(1);
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return ec == std::errc() && end == digits.data() + digits.size() && !digits.empty() ? value : 0;
}

}  // namespace

std::string BuildParamName(std::string_view fieldName) {
  std::string name;
  name.reserve(fieldName.size() + 4);
  for (const char c : fieldName.substr(0, fieldName.find('/'))) {
    if (c == '\n' || c == '\r') continue;
    name += IsParamNameByte(c) ? c : '_';
  }
  return LeftChars("p_" + name, kParamNameMaxLength - 2) + "_0";
}

std::string NextUniqueName(std::string_view name, size_t maxLength, size_t suffixLength) {
  const size_t keep = maxLength - suffixLength;
  const std::string base = LeftChars(name, keep);
  const std::string_view remainder = std::string_view(name).substr(base.size());
  int counter = 1;
  if (!remainder.empty() && remainder.front() == '_') counter = CounterAfterUnderscore(remainder) + 1;
  return base + "_" + PadLeft(std::to_string(counter), suffixLength - 1, '0');
}

}  // namespace pentra
