/*
 * Stateless functions that turn counts and elapsed times into the progress display's update
 * intervals and label texts. The intervals grow with the amount of work, so large sources do not
 * redraw at every row or file.
 */
#include "engine/ProgressTexts.h"

#include <algorithm>
#include <cstdio>

#include "app/ProgressBound.h"
#include "engine/ConvertStatus.h"
#include "values/TimeText.h"

namespace pentra {

namespace {
int HundredthRoundedUp(int n) { return (n + 99) / 100; }
}  // namespace

int RowUpdateInterval(int totalRows) {
  int interval = 0;
  // E.g. 50 rows give 1, 500 give 10, 5000 give 100, and 250000 give 2500 before the clamp to
  // MaxProgressUpdateInterval(), whose bound is kept at least 1.
  if (totalRows < 100) interval = 1;
  else if (totalRows < 1000) interval = 10;
  else if (totalRows <= 9999) interval = 100;
  else interval = HundredthRoundedUp(totalRows);
  return std::clamp(interval, 1, std::max(1, MaxProgressUpdateInterval()));
}

// E.g. 1001 files give 11; up to 1000 files, every file updates.
int FileUpdateInterval(int fileCount) { return fileCount > 1000 ? HundredthRoundedUp(fileCount) : 1; }

std::string ProgressPercentText(int64_t done, int64_t total) {
  if (total <= 0) return "";
  char text[32];
  // %.0f rounds: 2 done of 3 gives "67 %".
  std::snprintf(text, sizeof text, "%.0f %%", static_cast<double>(done) * 100.0 / static_cast<double>(total));
  return text;
}

std::string ProgressInfoText(int64_t done, int64_t total, std::string_view unit, int64_t elapsedMs) {
  const std::string unitText(unit);
  const std::string totalText = total > 0 ? std::to_string(total) : "> " + std::to_string(done);
  return std::to_string(done) + " " + unitText + " / " + totalText + " " + unitText + "    Elapsed: " +
         FormatElapsed(elapsedMs, false) + "    Remaining: " +
         FormatElapsed(EstimateRemaining(done, std::max<int64_t>(total, 0), elapsedMs), false);
}

std::string ConvertSummaryText(const TConvertStatus& status, std::string_view unit, int64_t elapsedMs) {
  std::string text = std::to_string(status.SuccessRows) + " " + std::string(unit) + ",    Elapsed: " +
                     FormatElapsed(elapsedMs, true);
  if (!status.SourceDescription.empty() && !status.DestDescription.empty())
    text += ".    " + status.SourceDescription + ",    " + status.DestDescription;
  text += ".    ";
  if (status.ErrorRows > 0) text += std::to_string(status.ErrorRows) + " rows can not convert.";
  return text;
}

std::string ConvertStatusText(const TConvertStatus& status) {
  std::string text;
  if (!status.ErrorText.empty()) text = "Error, please see log.    ";
  return text + status.Message;
}

}  // namespace pentra
