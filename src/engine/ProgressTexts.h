#pragma once
// The rules of the windowed progress display, free of any toolkit: how often the display
// updates and the texts of its labels. The window binds them to its widgets.
#include <cstdint>
#include <string>
#include <string_view>

namespace pentra {

class TConvertStatus;

// Rows between two display updates for a source of totalRows rows: 1 under 100, 10 under
// 1000, 100 up to 9999, else a hundredth (rounded up), never more than 1000.
int RowUpdateInterval(int totalRows);
// Files between two updates of the file progress: 1, or a hundredth of more than 1000.
int FileUpdateInterval(int fileCount);

// "37 %"; empty when the total is not known (0 or less).
std::string ProgressPercentText(int64_t done, int64_t total);
// "done unit / total unit    Elapsed: hh:mm:ss    Remaining: hh:mm:ss"; an unknown total
// reads "> done".
std::string ProgressInfoText(int64_t done, int64_t total, std::string_view unit, int64_t elapsedMs);
// The summary shown and written when a row loop ends.
std::string ConvertSummaryText(const TConvertStatus& status, std::string_view unit, int64_t elapsedMs);
// "Error, please see log.    " when the loop had an error, then the stop reason; may be empty.
std::string ConvertStatusText(const TConvertStatus& status);

}  // namespace pentra
