// The file progress of an N To 1 run in a window, and its item table: driven by hand and by
// the session executor over a real folder.
#include "run/ProgressBatchOutputer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RecordingProgressView.h"
#include "SessionFixture.h"
#include "run/ConvertSessionExecutor.h"
#include "run/ProgressConvertOutputer.h"

namespace pentra {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::MatchesRegex;
using testing::ManualClock;
using testing::RecordingProgressView;
using testing::SessionFixture;

// One source's report in the order the executor gives it.
void ReportItem(TBatchOutputer& batch, const std::string& source, const std::string& state, int rows) {
  // Mirrors the executor's call order for one item. A failed item gets no SetRows, so its table
  // row has no count.
  batch.SetSourceName(source);
  batch.SetState(state);
  if (state != "Failed") batch.SetRows(rows);
  batch.SetDestName("books");
}

// Only items that did not fail move the bar: a.xml and c.xml give 2 of 3, or 67 %. Two items took
// 6 s, so the one item left is estimated at 3 s.
TEST(ProgressBatchOutputerTest, ThreeFilesWhereTheSecondFailsEndAtTwoOfThree) {
  RecordingProgressView view;
  ManualClock clock;
  TProgressBatchOutputer batch(view, "files", clock.Reader());
  batch.Start();
  batch.SetCount(3);
  ReportItem(batch, "a.xml", "Success", 2);
  ReportItem(batch, "b.xml", "Failed", 0);
  clock.now += 6000;
  ReportItem(batch, "c.xml", "Partly", 1);

  EXPECT_EQ(view.position, 2);
  EXPECT_EQ(view.maximum, 3);
  EXPECT_EQ(view.percent, "67 %");
  EXPECT_EQ(view.info, "2 files / 3 files    Elapsed: 00:00:06    Remaining: 00:00:03");
  // The failed item's Rows is empty, while Partly still carries its count.
  EXPECT_THAT(view.items, ElementsAre(TBatchItem{"a.xml", "Success", 2, "books"},
                                      TBatchItem{"b.xml", "Failed", std::nullopt, "books"},
                                      TBatchItem{"c.xml", "Partly", 1, "books"}));

  // Finish appends the total row count to the information line, and ShowMessage sets the status
  // line.
  batch.Finish(3);
  EXPECT_EQ(view.info, "2 files / 3 files    Elapsed: 00:00:06    Remaining: 00:00:03    Total Records: 3");
  batch.ShowMessage("Stopped");
  EXPECT_EQ(view.status, "Stopped");

  // The next run starts from nothing.
  batch.Start();
  EXPECT_TRUE(view.items.empty());
  EXPECT_EQ(view.position, 0);
  EXPECT_EQ(view.info, "");
  EXPECT_EQ(view.status, "");
}

TEST(ProgressBatchOutputerTest, ManyFilesUpdateEveryHundredth) {
  RecordingProgressView view;
  TProgressBatchOutputer batch(view);
  batch.Start();
  batch.SetCount(2000);
  // 2000 items give an interval of 20.
  EXPECT_EQ(batch.Monitor().UpdateInterval(), 20);
  const int before = view.infoUpdates;
  for (int i = 1; i <= 45; ++i) ReportItem(batch, std::to_string(i) + ".xml", "Success", 1);
  // Of the 45 items, only 20 and 40 are drawn, so there are 2 updates and the bar stays at 40.
  EXPECT_EQ(view.infoUpdates - before, 2);
  EXPECT_EQ(view.position, 40);

  // The interval is recomputed on each SetCount.
  batch.SetCount(3);  // a smaller set goes back to every file
  EXPECT_EQ(batch.Monitor().UpdateInterval(), 1);
}

// The executor drives both displays at once: the file bar with its item table, and the row display
// with its pane.
TEST(ProgressBatchOutputerTest, WindowedRunOfAFolderThroughTheExecutor) {
  SessionFixture f;
  f.dir.Write("in/a.xml", "<catalog><book id=\"1\"><title>A</title></book><book id=\"2\"><title>B</title></book></catalog>");
  f.dir.Write("in/b.xml", "no markup at all");
  f.dir.Write("in/c.xml", "<catalog><book id=\"3\"><title>C</title></book></catalog>");
  const auto session = f.factory->LoadSessionFromFile(
      f.dir.Write("set.xin", "[Load]\r\nConvertType=XmlSetToTable\r\nSourceType=XmlSet\r\nDestType=Table\r\n"
                             "DataFolder=" + f.dir.Path("in") + "\r\nFilter=*.xml\r\nDataItem=<catalog>|<book>\r\n"
                             "DestTable=books\r\nDestFields=ID*integer**|TITLE*text**\r\nLoadType=0\r\n"));

  // Collects the pane's lines so the test can see each file's summary.
  class Pane : public TMessagePane {
  public:
    void Clear() override { lines.clear(); }
    void AddLine(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
  } pane;
  RecordingProgressView rowView;
  RecordingProgressView fileView;
  TProgressConvertOutputer outputer(rowView, pane);
  // "files" becomes the unit in the file display's texts.
  TProgressBatchOutputer batch(fileView, TConvertSessionExecutor::KindWord("XmlSet"));
  TConvertSessionExecutor executor;
  executor.SetSession(*session);
  executor.SetOutputer(&outputer);
  executor.SetBatchOutputer(&batch);
  // The pane is cleared and given its first line before the run, so the executor's lines follow
  // "Converting...".
  outputer.Clear();
  outputer.Output("Converting...");

  EXPECT_TRUE(executor.Execute());

  // a.xml and c.xml succeed and b.xml fails, so the bar stands at 2 of 3.
  EXPECT_EQ(fileView.position, 2);
  EXPECT_EQ(fileView.maximum, 3);
  EXPECT_EQ(fileView.percent, "67 %");
  EXPECT_THAT(fileView.info, MatchesRegex("2 files / 3 files    Elapsed: .*    Total Records: 3"));
  ASSERT_EQ(fileView.items.size(), 3u);
  EXPECT_EQ(fileView.items[0], (TBatchItem{"a.xml", "Success", 2, "books"}));
  EXPECT_EQ(fileView.items[1].State, "Failed");
  EXPECT_EQ(fileView.items[1].Rows, std::nullopt);
  EXPECT_EQ(fileView.items[2], (TBatchItem{"c.xml", "Success", 1, "books"}));

  // The row display shows the last file's end; the pane holds every file's summary.
  EXPECT_THAT(rowView.info, MatchesRegex("1 records,    Elapsed: 00:00:00\\.[0-9]{3}\\..*"));
  EXPECT_EQ(rowView.position, 1);
  EXPECT_EQ(rowView.percent, "100 %");
  EXPECT_EQ(pane.lines.front(), "Converting...");
  // a.xml's summary with its 2 rows stays in the pane next to the executor's report lines.
  EXPECT_THAT(pane.lines, Contains(MatchesRegex("2 records,    Elapsed: .*")));
  EXPECT_THAT(pane.lines, Contains("Convert Failed"));
  EXPECT_THAT(pane.lines, Contains("Failed (partly) 1 files"));
}

}  // namespace
}  // namespace pentra
