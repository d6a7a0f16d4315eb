// The windowed outputer of one row loop, driven through the loop's status: how often the
// display changes, and every text of a run with errors, a stop and its end.
#include "run/ProgressConvertOutputer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RecordingProgressView.h"
#include "TempDir.h"

namespace pentra {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::ManualClock;
using testing::RecordingProgressView;
using testing::TempDir;

// Starts with a line so tests can see Clear empty the pane.
class RecordingPane : public TMessagePane {
public:
  void Clear() override { lines.clear(); }
  void AddLine(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines{"an earlier run"};
};

class ProgressConvertOutputerTest : public ::testing::Test {
protected:
  ProgressConvertOutputerTest() : outputer(view, pane, clock.Reader()) {
    outputer.SetStatus(&status);
    outputer.Attach();
  }

  // The row loop's begin, then one progress event per row written.
  void RunRows(int total, int rows) {
    status.TotalRows = total;
    status.Reset();
    for (status.SuccessRows = 1; status.SuccessRows <= rows; ++status.SuccessRows) {
      clock.now += 10;
      status.FireProgress();
    }
    --status.SuccessRows;
  }

  RecordingProgressView view;
  RecordingPane pane;
  ManualClock clock;
  TConvertStatus status;
  TProgressConvertOutputer outputer;
};

TEST_F(ProgressConvertOutputerTest, DisplayUpdatesEveryIntervalOfRows) {
  struct Case {
    int total;
    int interval;
  };
  // The interval follows the total: 50 rows draw every row, 5000 every 100th, 250000 every 1000th,
  // and an unknown total every row.
  for (const Case c : {Case{50, 1}, Case{5000, 100}, Case{250000, 1000}, Case{-1, 1}}) {
    SCOPED_TRACE(c.total);
    view.infoUpdates = 0;
    // An unknown total is run with 30 rows.
    const int rows = c.total > 0 ? c.total : 30;
    RunRows(c.total, rows);
    EXPECT_EQ(outputer.Monitor().UpdateInterval(), c.interval);
    // For 5000 rows at an interval of 100, that is 1 + 50 = 51 draws.
    EXPECT_EQ(view.infoUpdates, 1 + rows / c.interval);  // row 0 at the begin, then each interval
    EXPECT_EQ(view.position, rows);
    EXPECT_THAT(view.info, HasSubstr(std::to_string(rows) + " records / "));
  }
}

TEST_F(ProgressConvertOutputerTest, RunWithErrorsAndStopShowsSummaryAndStatus) {
  TempDir dir;
  outputer.SetLogFile(dir.Path("run.log"));
  outputer.Clear();
  EXPECT_TRUE(pane.lines.empty());
  EXPECT_EQ(view.info, "");
  outputer.Output("Converting...");

  // 100 rows at 10 ms each is 1 s, half of 200, so 1 s remains.
  RunRows(200, 100);  // 1 s
  EXPECT_EQ(view.percent, "50 %");
  EXPECT_EQ(view.info, "100 records / 200 records    Elapsed: 00:00:01    Remaining: 00:00:01");

  status.ErrorRows = 1;
  status.ErrorText = "TGridDataConverter.ConvertOneRecord DataWriter.Write\r\nNOT NULL constraint failed: orders.id";
  status.FireError();
  status.Message = "Maxinum error count (0) exceeded. ";
  status.FireStop();  // the reason waits for the end
  status.SourceDescription = "From File: /data/orders.xml";
  status.DestDescription = "To Table: [orders]";
  // 1 s of rows plus 3.25 s is the 00:00:04.250 in the summary.
  clock.now += 3250;
  status.Finish();

  const std::string summary =
      "100 records,    Elapsed: 00:00:04.250.    From File: /data/orders.xml,    To Table: [orders].    "
      "1 rows can not convert.";
  // The error text enters the pane when the error fires, and the summary comes at Finish. The
  // summary ends with the error count.
  EXPECT_THAT(pane.lines, ElementsAre("Converting...", status.ErrorText, summary));
  EXPECT_EQ(view.info, summary);
  // At the end, the status joins the error notice with the stop message kept from FireStop.
  EXPECT_EQ(view.status, "Error, please see log.    Maxinum error count (0) exceeded. ");
  EXPECT_EQ(view.position, 100);
  EXPECT_EQ(view.maximum, 200);
  EXPECT_EQ(view.percent, "50 %");

  const std::string log = dir.Read("run.log");
  // Every line shown in the pane is also in the log file.
  for (const std::string& line : pane.lines) EXPECT_THAT(log, HasSubstr(line));
}

// Without errors or a stop, Finish does not touch the status line. Three rows of 10 ms give
// 00:00:00.030.
TEST_F(ProgressConvertOutputerTest, CleanEndLeavesTheStatusAlone) {
  outputer.Clear();
  RunRows(3, 3);
  outputer.Monitor().ShowStatus("still here");
  status.Finish();
  EXPECT_EQ(view.info, "3 records,    Elapsed: 00:00:00.030.    ");
  EXPECT_EQ(view.percent, "100 %");
  EXPECT_EQ(view.status, "still here");
}

TEST_F(ProgressConvertOutputerTest, TotalCountedWhileTheRowsMoveIsShownWhenItComes) {
  RunRows(-1, 30);
  EXPECT_THAT(view.info, HasSubstr("30 records / > 30 records"));
  // The total arrives after the rows started. The next event takes the new interval and maximum,
  // and 1000 of 250000 shows as 0 %.
  status.TotalRows = 250000;
  status.SuccessRows = 1000;
  status.FireProgress();
  EXPECT_EQ(outputer.Monitor().UpdateInterval(), 1000);
  EXPECT_EQ(view.maximum, 250000);
  EXPECT_EQ(view.percent, "0 %");
  EXPECT_THAT(view.info, HasSubstr("1000 records / 250000 records"));
}

TEST_F(ProgressConvertOutputerTest, SourceOfUnknownSizeEndsWithAFullBar) {
  RunRows(-1, 42);
  // While the total is unknown, the bar's maximum stays one above 42.
  EXPECT_EQ(view.maximum, 43);
  status.TotalRows = -1;
  // Finishing with the total still unknown sets the maximum to the rows written, a full bar
  // without a percentage.
  status.Finish();
  EXPECT_EQ(view.position, 42);
  EXPECT_EQ(view.maximum, 42);
  EXPECT_EQ(view.percent, "untouched");
}

}  // namespace
}  // namespace pentra
