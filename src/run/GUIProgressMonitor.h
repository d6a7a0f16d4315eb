#pragma once
// The windowed display of one progress: a bar, a percentage, an information line with the
// amounts done and the elapsed and remaining times, and a status line. Every text is made
// here; a window only puts it into its widgets through a TProgressView.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/ProgressMonitor.h"

namespace pentra {

// The widgets of one progress display. The calls come on the thread that does the work; a
// window that works on another thread passes them on to its own.
class TProgressView {
public:
  virtual ~TProgressView() = default;
  virtual void ShowBar(int64_t position, int64_t maximum) = 0;
  // "37 %", or empty.
  virtual void ShowPercent(std::string_view text) = 0;
  // The information label; the text is also its hint.
  virtual void ShowInfo(std::string_view text) = 0;
  // The status label (shown in blue); the text is also its hint.
  virtual void ShowStatus(std::string_view text) = 0;
};

class TGUIProgressMonitor : public TProgressMonitor {
public:
  // Milliseconds of a monotonic clock.
  using TClock = std::function<int64_t()>;

  // The view is not owned. Without a clock the steady clock is read.
  explicit TGUIProgressMonitor(TProgressView& view, std::string unit = "records", TClock clock = {});

  // -1 marks the total as unknown: the bar then grows with the position.
  void SetTotal(int64_t total) override;
  // Shown only when done is a multiple of the update interval.
  void Progress(int64_t done) override;
  void Finish(int64_t done) override;
  // Position 0, every label empty; the elapsed time starts again.
  void Reset() override;
  void ShowStatus(std::string_view text) override;
  void ShowText(std::string_view text) override;
  // The information line + "    " + text.
  void AppendText(std::string_view text);

  // The elapsed time starts now.
  void Start();
  int64_t Elapsed() const;

  // Units of work between two display updates; never below 1.
  void SetUpdateInterval(int64_t interval);
  int64_t UpdateInterval() const { return updateInterval_; }
  const std::string& Unit() const { return unit_; }

private:
  // With an unknown total the bar's maximum stays one ahead of the position.
  void SetBarPosition(int64_t position);
  // The position within 0 .. maximum, shown.
  void ShowBarAt(int64_t position);
  void ShowPercentOf(int64_t done);

  TProgressView& view_;
  std::string unit_;
  TClock clock_;
  int64_t startTime_ = 0;
  int64_t updateInterval_ = 1;
  int64_t total_ = -1;
  bool unknownTotal_ = false;
  int64_t barMaximum_ = 0;
  int64_t barPosition_ = 0;
  std::string infoText_;
};

}  // namespace pentra
