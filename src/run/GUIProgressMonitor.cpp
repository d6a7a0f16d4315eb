/*
 * Turns counts of work done into a bar, a percentage and an information text on a TProgressView,
 * updated only at multiples of the update interval. The bar's maximum follows the total. When the
 * total is unknown, the maximum stays just ahead of the position until Finish sets it to the final
 * count.
 */
#include "run/GUIProgressMonitor.h"

#include <algorithm>

#include "engine/ConvertStatus.h"
#include "engine/ProgressTexts.h"

namespace pentra {

TGUIProgressMonitor::TGUIProgressMonitor(TProgressView& view, std::string unit, TClock clock)
    : view_(view), unit_(std::move(unit)), clock_(std::move(clock)) {
  // Without a clock, TickCount's value is read as the milliseconds.
  if (!clock_) clock_ = [] { return static_cast<int64_t>(TickCount()); };
  Start();
}

void TGUIProgressMonitor::Start() { startTime_ = clock_(); }

int64_t TGUIProgressMonitor::Elapsed() const { return clock_() - startTime_; }

void TGUIProgressMonitor::SetUpdateInterval(int64_t interval) { updateInterval_ = std::max<int64_t>(interval, 1); }

void TGUIProgressMonitor::SetTotal(int64_t total) {
  total_ = total;
  unknownTotal_ = total < 0;
  barMaximum_ = unknownTotal_ ? 0 : total;
  ShowBarAt(barPosition_);
}

void TGUIProgressMonitor::SetBarPosition(int64_t position) {
  // With an unknown total, position 41 gives maximum 42, so the bar looks nearly full but never
  // reaches its end before Finish.
  if (unknownTotal_) barMaximum_ = position + 1;
  ShowBarAt(position);
}

void TGUIProgressMonitor::ShowBarAt(int64_t position) {
  // A negative position shows as 0 and one past the maximum shows as the maximum; a maximum of 0
  // shows every position as 0.
  barPosition_ = std::clamp<int64_t>(position, 0, std::max<int64_t>(barMaximum_, 0));
  view_.ShowBar(barPosition_, barMaximum_);
}

void TGUIProgressMonitor::ShowPercentOf(int64_t done) {
  // The percentage changes only for a known total above zero; otherwise the last percentage shown
  // stays.
  if (total_ > 0) view_.ShowPercent(ProgressPercentText(done, total_));
}

void TGUIProgressMonitor::Progress(int64_t done) {
  // With an interval of 100, counts 0, 100 and 200 are shown and 150 is skipped; Finish always
  // shows its count.
  if (done % updateInterval_ != 0) return;
  SetBarPosition(done);
  ShowPercentOf(done);
  ShowText(ProgressInfoText(done, total_, unit_, Elapsed()));
}

void TGUIProgressMonitor::Finish(int64_t done) {
  if (unknownTotal_) barMaximum_ = done;
  ShowBarAt(done);
  ShowPercentOf(done);
}

void TGUIProgressMonitor::Reset() {
  ShowBarAt(0);
  view_.ShowPercent("");
  ShowText("");
  ShowStatus("");
  Start();
}

void TGUIProgressMonitor::ShowStatus(std::string_view text) { view_.ShowStatus(text); }

void TGUIProgressMonitor::ShowText(std::string_view text) {
  infoText_ = text;
  view_.ShowInfo(infoText_);
}

void TGUIProgressMonitor::AppendText(std::string_view text) {
  ShowText(infoText_ + "    " + std::string(text));
}

}  // namespace pentra
