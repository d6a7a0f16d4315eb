#pragma once
// The progress of a command-line run on a terminal: one line rewritten in place with the
// rows written, the rate and the elapsed time, redrawn at most every interval; the run's
// report lines are written above it.
#include <chrono>
#include <ostream>
#include <string>
#include <string_view>

namespace pentra {

class TConvertStatus;

class TTerminalProgress {
public:
  explicit TTerminalProgress(std::ostream& out, std::chrono::milliseconds interval = std::chrono::milliseconds(250))
      : out_(out), interval_(interval) {}
  ~TTerminalProgress() { Finish(); }

  // After a row: redraws the line when the interval has passed since the last drawing.
  void Update(const TConvertStatus& status);
  // A report line; the progress line is cleared first and comes back with the next update.
  void Line(std::string_view text);
  // Clears the progress line.
  void Finish();

  // "1200 / 5000 rows  800 rows/s  00:00:02"; an unknown total (0 or less) shows the rows only.
  static std::string BarText(long long rows, long long total, long long elapsedMs);

private:
  std::ostream& out_;
  std::chrono::milliseconds interval_;
  std::chrono::steady_clock::time_point lastDrawn_{};
  bool lineShown_ = false;
};

}  // namespace pentra
