// The progress display's update intervals and texts.
#include <gtest/gtest.h>

#include "app/ProgressBound.h"
#include "engine/ConvertStatus.h"
#include "engine/ProgressTexts.h"

namespace pentra {
namespace {

// By these cases, a total below 100 updates on every row, below 1000 every 10 rows, up to 10000
// every 100 rows, and beyond that every ceil(total / 100) rows, so 10001 gives 101. A total of
// 250000 gives 1000 because the run's bound caps it. FileUpdateInterval stays 1 up to 1000 files,
// and 1001 files give 11.
TEST(ProgressTexts, RowUpdateInterval) {
  struct Case {
    int total, interval;
  };
  for (const Case c : {Case{0, 1}, Case{50, 1}, Case{99, 1}, Case{100, 10}, Case{999, 10}, Case{1000, 100},
                       Case{5000, 100}, Case{9999, 100}, Case{10000, 100}, Case{10001, 101}, Case{250000, 1000}})
    EXPECT_EQ(RowUpdateInterval(c.total), c.interval) << c.total;
  EXPECT_EQ(FileUpdateInterval(3), 1);
  EXPECT_EQ(FileUpdateInterval(1000), 1);
  EXPECT_EQ(FileUpdateInterval(1001), 11);
}

TEST(ProgressTexts, RowIntervalIsCappedByTheBoundOfTheRun) {
  // The bound is global state. With a bound of 500, 250000 (2500 uncapped) is capped to 500, while
  // 20000 gives 200, which is under the cap.
  SetMaxProgressUpdateInterval(500);
  EXPECT_EQ(RowUpdateInterval(250000), 500);
  EXPECT_EQ(RowUpdateInterval(20000), 200);
  // Puts the bound back to 1000, the cap that RowUpdateInterval(250000) == 1000 in the test above
  // relies on.
  SetMaxProgressUpdateInterval(1000);
}

TEST(ProgressTexts, InformationLineAndPercentage) {
  // 50 of 200 rows in 3 s leaves 150 rows at the same rate: 9 s remaining.
  EXPECT_EQ(ProgressInfoText(50, 200, "records", 3000),
            "50 records / 200 records    Elapsed: 00:00:03    Remaining: 00:00:09");
  // An unknown total: no percentage, "> " and the count.
  EXPECT_EQ(ProgressInfoText(7, 0, "records", 1000), "7 records / > 7 records    Elapsed: 00:00:01    Remaining: 00:00:00");
  EXPECT_EQ(ProgressPercentText(7, 0), "");
  // 1 of 3 is 33.3 %, shown cut to a whole number.
  EXPECT_EQ(ProgressPercentText(1, 3), "33 %");
}

TEST(ProgressTexts, SummaryAndStatus) {
  TConvertStatus status;
  status.SuccessRows = 98;
  status.ErrorRows = 2;
  status.SourceDescription = "From File: /data/orders.xml";
  status.DestDescription = "To Table: [orders]";
  status.ErrorText = "Write Data Error";
  status.Message = "Maxinum error count (1) exceeded. ";
  // 3723004 ms is 1 h, 2 min, 3 s and 4 ms, shown as 01:02:03.004.
  EXPECT_EQ(ConvertSummaryText(status, "records", 3723004),
            "98 records,    Elapsed: 01:02:03.004.    From File: /data/orders.xml,    To Table: [orders].    "
            "2 rows can not convert.");
  EXPECT_EQ(ConvertStatusText(status), "Error, please see log.    Maxinum error count (1) exceeded. ");
  EXPECT_EQ(ConvertStatusText(TConvertStatus()), "");
}

}  // namespace
}  // namespace pentra
