// The windowed progress display: bar, percentage, information and status lines, and how
// often they change.
#include "run/GUIProgressMonitor.h"

#include <gtest/gtest.h>

#include "RecordingProgressView.h"

namespace pentra {
namespace {

using testing::ManualClock;
using testing::RecordingProgressView;

TEST(GUIProgressMonitorTest, KnownTotalShowsBarPercentAndTimesAtEachInterval) {
  RecordingProgressView view;
  ManualClock clock;
  TGUIProgressMonitor monitor(view, "records", clock.Reader());
  monitor.SetTotal(200);
  monitor.SetUpdateInterval(10);
  clock.now += 3000;

  // With an interval of 10, progress 45 is not drawn and 50 is.
  monitor.Progress(45);  // between two updates
  EXPECT_EQ(view.infoUpdates, 0);
  EXPECT_EQ(view.percent, "untouched");

  monitor.Progress(50);
  EXPECT_EQ(view.position, 50);
  EXPECT_EQ(view.maximum, 200);
  EXPECT_EQ(view.percent, "25 %");
  // 50 of 200 is 25 %. After 3 s, the 150 rows left at that pace need 3 × 150 / 50 = 9 s.
  EXPECT_EQ(view.info, "50 records / 200 records    Elapsed: 00:00:03    Remaining: 00:00:09");

  // The position is clamped to the maximum of 200.
  monitor.Progress(250);  // more than announced: the bar stops at its end
  EXPECT_EQ(view.position, 200);

  const std::string info = view.info;
  // Finish draws the bar and percentage off the interval (184 / 200 = 92 %) but leaves the
  // information line as it was.
  monitor.Finish(184);  // not on an interval, and still shown
  EXPECT_EQ(view.position, 184);
  EXPECT_EQ(view.percent, "92 %");
  EXPECT_EQ(view.info, info);
}

TEST(GUIProgressMonitorTest, UnknownOrZeroTotalShowsNoPercentAndCountsUpwards) {
  struct Case {
    int64_t total;
    int64_t maximumAfterProgress;  // the bar of an unknown total stays one ahead
    int64_t maximumAfterFinish;
  };
  // A total of -1 keeps the maximum one above the position (7 gives 8) until Finish fills it at 9.
  // A total of 0 keeps the maximum at 0, which clamps the position to 0. Both print "> 7" as the
  // total and a remaining time of 0.
  for (const Case c : {Case{-1, 8, 9}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.total);
    RecordingProgressView view;
    ManualClock clock;
    TGUIProgressMonitor monitor(view, "bytes", clock.Reader());
    monitor.SetTotal(c.total);
    EXPECT_EQ(view.maximum, 0);
    clock.now += 2000;

    monitor.Progress(7);
    EXPECT_EQ(view.maximum, c.maximumAfterProgress);
    EXPECT_EQ(view.position, std::min<int64_t>(7, c.maximumAfterProgress));
    EXPECT_EQ(view.percent, "untouched");
    EXPECT_EQ(view.info, "7 bytes / > 7 bytes    Elapsed: 00:00:02    Remaining: 00:00:00");

    monitor.Finish(9);
    EXPECT_EQ(view.maximum, c.maximumAfterFinish);
    EXPECT_EQ(view.position, c.maximumAfterFinish);
    EXPECT_EQ(view.percent, "untouched");
  }
}

TEST(GUIProgressMonitorTest, TextsStatusAndReset) {
  RecordingProgressView view;
  ManualClock clock;
  TGUIProgressMonitor monitor(view, "files", clock.Reader());
  monitor.SetTotal(4);
  monitor.Progress(2);
  monitor.ShowStatus("Download Complete.");
  monitor.AppendText("Total Records: 17");
  // AppendText adds its text to the information line after four spaces. ShowStatus sets the
  // separate status line.
  EXPECT_EQ(view.info, "2 files / 4 files    Elapsed: 00:00:00    Remaining: 00:00:00    Total Records: 17");
  EXPECT_EQ(view.status, "Download Complete.");

  clock.now += 5000;
  // Reset clears the position and every text but keeps the maximum of 4. It restarts the elapsed
  // time from the clock's current value.
  monitor.Reset();
  EXPECT_EQ(view.position, 0);
  EXPECT_EQ(view.maximum, 4);
  EXPECT_EQ(view.percent, "");
  EXPECT_EQ(view.info, "");
  EXPECT_EQ(view.status, "");
  EXPECT_EQ(monitor.Elapsed(), 0);  // the clock starts again
  monitor.AppendText("x");
  EXPECT_EQ(view.info, "    x");

  // An interval of 0 is raised to 1.
  monitor.SetUpdateInterval(0);
  EXPECT_EQ(monitor.UpdateInterval(), 1);
}

}  // namespace
}  // namespace pentra
