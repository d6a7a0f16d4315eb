/*
 * Reads and writes the program's values in the settings store as text under one key. It turns flag
 * texts into booleans and update-check dates to and from eight-digit yyyymmdd text. A missing
 * value read through ReadValue is created empty, so only its first read can tell that it was
 * missing.
 */
#include "settings/SettingsApp.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "app/TextUtils.h"

namespace pentra {

namespace {

// Only digits, signs, dots and exponent letters pass, and strtod must then consume the whole text:
// "1.5e2" gives 150, while "0x1" or "inf" fail.
bool IsNumber(const std::string& text, double& value) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
      }))
    return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size();
}

// The number in count characters from offset, or -1 when they are not one whole number; from_chars
// takes no '+', so "+5" fails.
int Digits(std::string_view text, size_t offset, size_t count) {
  int value = -1;
  const char* begin = text.data() + offset;
  const auto [end, ec] = std::from_chars(begin, begin + count, value);
  return ec == std::errc() && end == begin + count ? value : -1;
}

}  // namespace

bool RegistryFlag(std::string_view text) {
  const std::string value = Trim(text);
  double number = 0;
  if (IsNumber(value, number)) return number != 0;
  return SameText(value, "True");
}

std::optional<std::string> TAppSettings::ReadValue(std::string_view name) {
  if (!store_.ValueExists(kKey, name)) {
    store_.WriteString(kKey, name, "");
    return std::nullopt;
  }
  return store_.ReadString(kKey, name, "");
}

// A missing value reads as empty text, which RegistryFlag treats as false.
bool TAppSettings::NotShowLaunch() { return RegistryFlag(ReadValue("NotShowLaunch").value_or("")); }

void TAppSettings::SetNotShowLaunch(bool value) {
  store_.WriteString(kKey, "NotShowLaunch", value ? "-1" : "0");
}

std::optional<bool> TAppSettings::NotNotifyUpdate() {
  const std::optional<std::string> text = ReadValue("NotNotifyUpdate");
  if (!text) return std::nullopt;
  return RegistryFlag(*text);
}

void TAppSettings::SetNotNotifyUpdate(bool value) { SetNotNotifyUpdateText(value ? "-1" : "0"); }

void TAppSettings::SetNotNotifyUpdateText(std::string_view text) {
  store_.WriteString(kKey, "NotNotifyUpdate", text);
}

std::optional<std::string> TAppSettings::CheckUpdateDate() {
  std::optional<std::string> date = ReadValue("CheckUpdateDate");
  // A blank stored date counts the same as a missing one.
  if (date && Trim(*date).empty()) return std::nullopt;
  return date;
}

void TAppSettings::SetCheckUpdateDate(std::chrono::year_month_day date) {
  store_.WriteString(kKey, "CheckUpdateDate", FormatCheckUpdateDate(date));
}

std::optional<std::chrono::year_month_day> ParseCheckUpdateDate(std::string_view text) {
  const std::string value = Trim(text);
  // Text with characters after the eighth still parses, because only the first eight are read.
  if (value.size() < 8) return std::nullopt;
  const int year = Digits(value, 0, 4);
  const int month = Digits(value, 4, 2);
  const int day = Digits(value, 6, 2);
  const std::chrono::year_month_day date{std::chrono::year(year),
                                         std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  // Each part is converted before this test, so a -1 part is only caught here; ok() rejects month
  // 13 or day 31 of a 30-day month.
  if (year < 0 || month < 0 || day < 0 || !date.ok()) return std::nullopt;
  return date;
}

std::string FormatCheckUpdateDate(std::chrono::year_month_day date) {
  // Zero-padding keeps the 4+2+2 layout that ParseCheckUpdateDate reads back: year 5, month 3, day
  // 7 give "00050307".
  return PadLeft(std::to_string(static_cast<int>(date.year())), 4, '0') +
         PadLeft(std::to_string(static_cast<unsigned>(date.month())), 2, '0') +
         PadLeft(std::to_string(static_cast<unsigned>(date.day())), 2, '0');
}

}  // namespace pentra
