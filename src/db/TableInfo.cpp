/*
 * Reads a flag text as a bool: the word True, ignoring case, or any non-zero integer.
 */
#include "db/TableInfo.h"

#include <charconv>

#include "app/TextUtils.h"

namespace pentra {

bool FlagValue(std::string_view text) {
  const std::string trimmed = Trim(text);
  if (SameText(trimmed, "True")) return true;
  long long number = 0;
  const auto [end, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), number);
  // The whole trimmed text must be the number, so "1x" and "1.0" are false.
  return ec == std::errc() && end == trimmed.data() + trimmed.size() && number != 0;
}

}  // namespace pentra
