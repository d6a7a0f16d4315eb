#pragma once
// Elapsed and remaining times of a run, and date placeholders in output file names.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace pentra {

// "hh:mm:ss.zzz" with milliseconds, else "hh:mm:ss" to the nearest whole second.
std::string FormatElapsed(int64_t milliseconds, bool withMilliseconds);
// The time still needed at the pace so far: elapsed / (done / total) - elapsed; 0 when done or
// total is 0.
int64_t EstimateRemaining(int64_t done, int64_t total, int64_t elapsedMilliseconds);
// "#yyyy#", "#mm#", "#dd#", "#hh#", "#mi#" and "#ss#" (any case, every occurrence) become the
// parts of the given local time, or of one reading of the clock.
std::string ExpandDatePlaceholders(std::string_view text, const std::tm& now);
std::string ExpandDatePlaceholders(std::string_view text);

}  // namespace pentra
