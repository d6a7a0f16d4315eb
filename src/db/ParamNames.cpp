#include "db/ParamNames.h"

#include <charconv>

#include "app/TextUtils.h"
#include "db/TextCut.h"

namespace pentra {

namespace {

// Taken in this order, after the blanks; the apostrophe comes last.
constexpr std::string_view kParamNameSeparators = ".-:\"\\?|`~!@#$%^&*()[]<>'";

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
  for (const char c : fieldName) {
    if (c == '\n' || c == '\r') continue;
    name += (c == ' ' || kParamNameSeparators.find(c) != std::string_view::npos) ? '_' : c;
  }
  name = name.substr(0, name.find('/'));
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
