/*
 * Compares dotted version texts number by number and shortens the program's version to its first
 * two parts.
 */
#include "settings/UpdateCheckVersion.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "app/TextUtils.h"

namespace pentra {

namespace {

// The numbers of a version text; nothing when the text is anything else.
std::optional<std::vector<unsigned long>> VersionNumbers(std::string_view text) {
  std::vector<unsigned long> numbers;
  for (const std::string& part : Split(Trim(text), '.')) {
    unsigned long number = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), number);
    // An empty part (as in "2..1"), a sign, a letter or a number too large for unsigned long makes
    // the whole text no version.
    if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
    numbers.push_back(number);
  }
  return numbers;
}

}  // namespace

std::string ShortVersion(std::string_view fileVersion) {
  const std::vector<std::string> parts = Split(Trim(fileVersion), '.');
  if (parts.size() < 2) return Trim(fileVersion);
  return parts[0] + "." + parts[1];
}

bool IsUpdateAvailable(std::string_view latest, std::string_view current) {
  auto latestNumbers = VersionNumbers(latest);
  if (!latestNumbers ||
      std::all_of(latestNumbers->begin(), latestNumbers->end(), [](auto n) { return n == 0; }))
    return false;
  // A current version that does not parse counts as 0, so any valid non-zero latest version is
  // newer.
  auto currentNumbers = VersionNumbers(current).value_or(std::vector<unsigned long>{});
  const size_t length = std::max(latestNumbers->size(), currentNumbers.size());
  // Zero padding makes "2.5" equal "2.5.0"; vector comparison then decides element by element, so
  // {2,10} is greater than {2,9}.
  latestNumbers->resize(length, 0);
  currentNumbers.resize(length, 0);
  return *latestNumbers > currentNumbers;
}

}  // namespace pentra
