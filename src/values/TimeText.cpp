/*
 * Turns run times and progress into text, and fills date placeholders in a text with the parts of
 * a local time. FormatElapsed splits a millisecond count into hours, minutes, seconds and a
 * remainder. EstimateRemaining scales the elapsed time by the share of work done. The clock
 * overload of ExpandDatePlaceholders reads the clock once and converts it to local time, so every
 * placeholder gets its part from the same instant.
 */
#include "values/TimeText.h"

#include <cstdio>
#include <utility>

#include "values/ValueText.h"

namespace pentra {

namespace {

constexpr int64_t kMsPerHour = 3'600'000;
constexpr int64_t kMsPerMinute = 60'000;

std::string TwoDigits(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", number);
  return text;
}

void ReplaceEveryIgnoringCase(std::string& text, std::string_view placeholder,
                              std::string_view by) {
  std::string result;
  size_t pos = 0;
  while (pos < text.size()) {
    // substr stops at the end of the text, so a shorter tail compares unequal. Replaced text goes
    // to the result and is not scanned again.
    if (EqualsIgnoringCase(std::string_view(text).substr(pos, placeholder.size()), placeholder)) {
      result += by;
      pos += placeholder.size();
    } else {
      result += text[pos++];
    }
  }
  text = std::move(result);
}

}  // namespace

std::string FormatElapsed(int64_t milliseconds, bool withMilliseconds) {
  // Rounds half up to whole seconds before splitting, so 1499 ms shows "00:00:01" and 3599500 ms
  // shows "01:00:00".
  if (!withMilliseconds) milliseconds = (milliseconds + 500) / 1000 * 1000;
  // Hours do not wrap at 24: 90000000 ms gives "25:00:00".
  int hours = static_cast<int>(milliseconds / kMsPerHour);
  int minutes = static_cast<int>(milliseconds % kMsPerHour / kMsPerMinute);
  int seconds = static_cast<int>(milliseconds % kMsPerMinute / 1000);
  int rest = static_cast<int>(milliseconds % 1000);
  char text[48];
  if (withMilliseconds)
    std::snprintf(text, sizeof text, "%.2d:%.2d:%.2d.%.3d", hours, minutes, seconds, rest);
  else
    std::snprintf(text, sizeof text, "%.2d:%.2d:%.2d", hours, minutes, seconds);
  return text;
}

int64_t EstimateRemaining(int64_t done, int64_t total, int64_t elapsedMilliseconds) {
  if (done == 0 || total == 0) return 0;
  // For example, 25 of 100 done after 10000 ms gives a share of 0.25, then 10000 / 0.25 - 10000 =
  // 30000 ms left.
  double share = static_cast<double>(done) / static_cast<double>(total);
  return static_cast<int64_t>(static_cast<double>(elapsedMilliseconds) / share) -
         elapsedMilliseconds;
}

std::string ExpandDatePlaceholders(std::string_view text, const std::tm& now) {
  std::string result(text);
  // No '#' means no placeholder can match, so the copy is returned without scanning.
  if (result.find('#') == std::string::npos) return result;
  // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
  const std::pair<std::string_view, std::string> parts[] = {
      {"#yyyy#", std::to_string(now.tm_year + 1900)}, {"#mm#", TwoDigits(now.tm_mon + 1)},
      {"#dd#", TwoDigits(now.tm_mday)},               {"#hh#", TwoDigits(now.tm_hour)},
      {"#mi#", TwoDigits(now.tm_min)},                {"#ss#", TwoDigits(now.tm_sec)},
  };
  for (const auto& [placeholder, value] : parts) ReplaceEveryIgnoringCase(result, placeholder, value);
  return result;
}

std::string ExpandDatePlaceholders(std::string_view text) {
  std::time_t clock = std::time(nullptr);
  std::tm now{};
  localtime_r(&clock, &now);
  return ExpandDatePlaceholders(text, now);
}

}  // namespace pentra
