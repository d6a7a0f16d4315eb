/*
 * Draws progress lines and report lines on one stream. `lineShown_` tells whether the current
 * terminal line holds a progress bar that must be erased before anything else is written.
 */
#include "run/TerminalProgress.h"

#include "engine/ConvertStatus.h"
#include "values/TimeText.h"

namespace pentra {

namespace {
// Carriage return, then erase to the end of the line.
constexpr std::string_view kClearLine = "\r\x1b[K";
}  // namespace

std::string TTerminalProgress::BarText(long long rows, long long total, long long elapsedMs) {
  std::string text = std::to_string(rows);
  if (total > 0) text += " / " + std::to_string(total);
  text += " rows";
  // Whole rows per second: 1200 rows in 1500 ms gives 800. No rate is shown at 0 ms, so there is
  // no division by zero.
  if (elapsedMs > 0) text += "  " + std::to_string(rows * 1000 / elapsedMs) + " rows/s";
  return text + "  " + FormatElapsed(elapsedMs, false);
}

void TTerminalProgress::Update(const TConvertStatus& status) {
  const auto now = std::chrono::steady_clock::now();
  if (lineShown_ && now - lastDrawn_ < interval_) return;
  lastDrawn_ = now;
  lineShown_ = true;
  out_ << kClearLine << BarText(status.SuccessRows, status.TotalRows, static_cast<long long>(status.Elapsed()))
       << std::flush;
}

void TTerminalProgress::Line(std::string_view text) {
  if (lineShown_) out_ << kClearLine;
  lineShown_ = false;
  out_ << text << '\n' << std::flush;
}

void TTerminalProgress::Finish() {
  if (!lineShown_) return;
  out_ << kClearLine << std::flush;
  lineShown_ = false;
}

}  // namespace pentra
