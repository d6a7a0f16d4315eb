// The row loop against in-memory doubles: counting, limits, stop, error texts and logging,
// and when the writer is started and ended.
#include <gtest/gtest.h>

#include <deque>

#include "app/Error.h"

#include "engine/BadFileCreator.h"
#include "engine/ConvertItemBase.h"
#include "engine/GridDataConverter.h"
#include "EngineDoubles.h"
#include "TempDir.h"

namespace pentra {
namespace {

using testing::LogCapture;
using testing::RecordingWriter;
using testing::ScriptedReader;

// Records the status callbacks in the order they fire, with error texts kept apart from the other
// events. Bind overwrites whatever callbacks the status already had, and a test that sets OnBegin
// or OnProgress after the Loop is built replaces Bind's handler in turn, as the total-count test
// does.
struct Events {
  std::vector<std::string> fired;
  void Bind(TConvertStatus& status) {
    status.OnBegin = [this](TConvertStatus&) { fired.push_back("begin"); };
    status.OnEnd = [this](TConvertStatus&) { fired.push_back("end"); };
    // Keeping the status Message with the stop entry lets a test tell which stop happened, e.g.
    // "stop:Maxinum error count (3) exceeded. ".
    status.OnStop = [this](TConvertStatus& s) { fired.push_back("stop:" + s.Message); };
    status.OnError = [this](TConvertStatus& s) { errors.push_back(s.ErrorText); };
  }
  std::vector<std::string> errors;
};

// Members are built in declaration order, so reader and writer exist before item is given them,
// and all of them exist before the constructor body binds the events. Reader and writer have two
// columns each, so the converter's column-count check passes.
struct Loop {
  explicit Loop(int rowCount, int errorsToAllow = 0)
      : reader({"id", "name"}, ScriptedReader::Numbered(rowCount)),
        writer({"ID", "NAME"}),
        item(reader, writer, errorsToAllow) {
    // Convert takes no item of its own and works through the one set here, so the Loop must
    // outlive every Convert call.
    converter.SetConvertItem(&item);
    events.Bind(converter.Status());
  }
  bool Run() { return converter.Convert(); }

  ScriptedReader reader;
  RecordingWriter writer;
  TDirectConvertItem item;
  TGridDataConverter converter;
  Events events;
};

TEST(GridDataConverter, MovesEveryRowColumnByColumn) {
  Loop loop(5);
  int progressCalls = 0;
  loop.converter.SetProgressHook([&] { ++progressCalls; });
  EXPECT_TRUE(loop.Run());
  ASSERT_EQ(loop.writer.rows.size(), 5u);
  EXPECT_EQ(loop.writer.rows[4], (std::vector<std::string>{"5", "v5"}));
  const TConvertStatus& status = loop.converter.Status();
  EXPECT_EQ(status.TotalRows, 5);
  EXPECT_EQ(status.SuccessRows, 5);
  EXPECT_EQ(status.ErrorRows, 0);
  EXPECT_EQ(status.SourceDescription, "From Memory");
  EXPECT_EQ(status.DestDescription, "To Memory");
  EXPECT_EQ(progressCalls, 5);
  // ScriptedReader.Open leaves RecNo at 0, where HasNext is false, so this single GotoIndex is
  // what moves the reader onto the first row; without it nothing would be read.
  EXPECT_EQ(loop.reader.gotoCalls, 1);
  EXPECT_EQ(loop.reader.closeCalls, 1);
  EXPECT_EQ(loop.writer.calls, (std::vector<std::string>{"BeforeWork", "AfterWork"}));
  EXPECT_EQ(loop.events.fired, (std::vector<std::string>{"begin", "end"}));
}

TEST(GridDataConverter, TotalCountedBesideTheRowsArrivesWithAProgress) {
  Loop loop(50);
  // IsRecordCountKnown stays false until RecNo reaches 20, so at begin TotalRows is -1. The total
  // must then change once, to 50, with GetRecordCount called exactly once: the converter asks
  // whether the count is known and fetches it only then.
  loop.reader.countKnownFromRow = 20;
  std::vector<int> totals;
  TConvertStatus& status = loop.converter.Status();
  status.OnBegin = [&](TConvertStatus& s) { totals.push_back(s.TotalRows); };
  status.OnProgress = [&](TConvertStatus& s) {
    // Only changes are kept, so a total repeated on every progress collapses into one entry.
    if (totals.back() != s.TotalRows) totals.push_back(s.TotalRows);
  };
  loop.Run();
  // unknown until the count came, never waited for
  EXPECT_EQ(totals, (std::vector<int>{-1, 50}));
  EXPECT_EQ(loop.reader.countCalls, 1);
  EXPECT_EQ(status.SuccessRows, 50);
  EXPECT_EQ(status.TotalRows, 50);
  EXPECT_EQ(loop.writer.rows.size(), 50u);
}

TEST(GridDataConverter, LogsItsStepsAtDebugLevel) {
  // The capture is created before the Loop, and its constructor sets the debug level, so the Init
  // lines are already caught.
  LogCapture log;
  Loop loop(1);
  loop.Run();
  for (const char* step :
       {"TGridDataConverter.Init ConvertItem.Prepare", "TGridDataConverter.Init DataReader",
        "TGridDataConverter.Init DataWriter", "TGridDataConverter.Init BadFileCreator",
        "TGridDataConverter.SetupNeedDebugOnRecordLevel: -1", "TGridDataConverter.Init DataReader.Open",
        "TGridDataConverter.Init ConvertItem.DoAfterDataReaderOpen",
        "TGridDataConverter.Init BadFileCreator.StartCreate", "CalcTotalRows: 1",
        "TGridDataConverter.StartConvert DataWriter.BeforeWork", "TGridDataConverter.StartConvert DataReader.GotoIndex",
        "TGridDataConverter.StartConvert Done", "TGridDataConverter.EndConvert DataWriter.AfterWork",
        "TGridDataConverter.EndConvert Done"}) {
    // CountLine compares whole lines, so any extra text after a step, or a step logged twice,
    // fails here. "CalcTotalRows: 1" appears because countKnownFromRow is 0, so the count is known
    // from the start.
    EXPECT_EQ(log.CountLine(std::string("[debug]\t") + step), 1) << step;
  }
}

TEST(GridDataConverter, ErrorLimit) {
  struct Case {
    int limit;
    int expectedErrors;
    bool stops;
  };
  // Every write fails on 10 rows. Limit 0 never stops the run and counts all 10 errors. Limit 3
  // stops at the 4th error and limit 5 at the 6th, the first error past the limit. Limit 10 equals
  // the row count, so the errors reach the limit but never pass it.
  for (const Case c : {Case{0, 10, false}, Case{3, 4, true}, Case{10, 10, false}, Case{5, 6, true}}) {
    Loop loop(10, c.limit);
    loop.writer.failEveryWrite = true;
    loop.Run();
    const TConvertStatus& status = loop.converter.Status();
    EXPECT_EQ(status.ErrorRows, c.expectedErrors) << "limit " << c.limit;
    EXPECT_EQ(status.SuccessRows, 0);
    // Matched verbatim, including the spelling and the trailing space.
    const std::string message = "Maxinum error count (" + std::to_string(c.limit) + ") exceeded. ";
    EXPECT_EQ(status.Message, c.stops ? message : "") << "limit " << c.limit;
    // A run stopped by the limit still ends the writer normally.
    EXPECT_EQ(loop.writer.calls.back(), "AfterWork");
    const bool stopFired = std::count(loop.events.fired.begin(), loop.events.fired.end(), "stop:" + message) == 1;
    EXPECT_EQ(stopFired, c.stops);
  }
}

TEST(GridDataConverter, EmptySourceConvertsNothing) {
  Loop loop(0);
  loop.Run();
  // With no rows the reader is never positioned, but the writer is still started and ended.
  EXPECT_EQ(loop.reader.gotoCalls, 0);
  EXPECT_TRUE(loop.writer.rows.empty());
  EXPECT_EQ(loop.converter.Status().TotalRows, 0);
  EXPECT_EQ(loop.writer.calls, (std::vector<std::string>{"BeforeWork", "AfterWork"}));
}

TEST(GridDataConverter, EmptySourceIsSkippedWhenNoEmptyExportIsWanted) {
  Loop loop(0);
  // With this set an empty source leaves the writer untouched and fires no event, yet the reader
  // is still closed once.
  loop.converter.SetNotCreateEmptyExportFile(true);
  loop.Run();
  EXPECT_TRUE(loop.writer.calls.empty());
  EXPECT_TRUE(loop.events.fired.empty());
  EXPECT_EQ(loop.reader.closeCalls, 1);
}

TEST(GridDataConverter, WriteErrorsAreLoggedTwentyTimesThenOnceAsCountThenNoMore) {
  LogCapture log;
  Loop loop(30);
  loop.writer.failEveryWrite = true;
  loop.Run();
  EXPECT_EQ(loop.converter.Status().ErrorRows, 30);
  // Rows 1 to 20 each get one debug line naming the row, then a single "Error Count>20" line marks
  // the cutoff, and rows 21 to 30 log nothing more at debug level.
  EXPECT_EQ(log.Count("[debug]\tTGridDataConverter.ConvertOneRecord DataWriter.Write  Row "), 20);
  EXPECT_EQ(log.Count("[debug]\tTGridDataConverter.ConvertOneRecord DataWriter.Write  Row 20: constraint failed"), 1);
  EXPECT_EQ(log.Count("DataWriter.Write  Row 21"), 0);
  EXPECT_EQ(log.Count("[debug]\tTGridDataConverter.ConvertOneRecord DataWriter.Write Error Count>20"), 1);
  // Five row errors per loop reach the error log.
  EXPECT_EQ(log.Count("[error]\tconstraint failed"), 5);
  // Every error still reaches the status listeners.
  EXPECT_EQ(loop.events.errors.size(), 30u + 1u);  // + the bad-file notice
}

TEST(GridDataConverter, WriteErrorTextListsTheRawValues) {
  Loop loop(3);
  loop.writer.failWriteOnFirstValue = "2";
  loop.Run();
  ASSERT_GE(loop.events.errors.size(), 1u);
  // A header with the row number, then one line per reader column with its index, raw value and
  // length, then a blank line and the writer's message, all ended with CRLF.
  EXPECT_EQ(loop.events.errors[0],
            "Write Data Error, at:  Row 2\r\n"
            "Col: 0  Value: 2  Length: 1\r\n"
            "Col: 1  Value: v2  Length: 2\r\n"
            "\r\nconstraint failed");
  EXPECT_EQ(loop.converter.Status().SuccessRows, 2);
  EXPECT_EQ(loop.converter.Status().TotalRows, 3);  // not settled: there were errors
}

TEST(GridDataConverter, SetValueErrorNamesColumnAndValueAndSkipsTheRow) {
  Loop loop(3);
  loop.writer.failSetValueOn = "v2";
  loop.Run();
  ASSERT_GE(loop.events.errors.size(), 1u);
  // The column is named by the reader's field name ("name", not the writer's "NAME"). The failed
  // row is skipped, so only 2 of 3 rows are written.
  EXPECT_EQ(loop.events.errors[0], "Set Value Error, at  Row 2, Col: 1 [name], Value: v2\r\nbad value");
  EXPECT_EQ(loop.writer.rows.size(), 2u);
}

TEST(GridDataConverter, RowThatFailsToReadIsCountedSetAsideAndNeverWritten) {
  testing::TempDir dir;
  Loop loop(4);
  loop.reader.badFileName = dir.Path("memory_bad.txt");
  // Next on row 2 sets RecNo to 3 before it raises. The reader therefore stands on row 3, whose
  // values are still readable: that row is reported as a read error, copied to the bad-row file
  // and not written, and the loop goes on to row 4.
  loop.reader.failNextAt = {2};  // Next fails while moving onto row 3
  loop.Run();
  EXPECT_EQ(loop.writer.rows, (std::vector<std::vector<std::string>>{{"1", "v1"}, {"2", "v2"}, {"4", "v4"}}));
  EXPECT_EQ(loop.converter.Status().ErrorRows, 1);
  EXPECT_EQ(loop.converter.Status().SuccessRows, 3);
  ASSERT_FALSE(loop.events.errors.empty());
  EXPECT_EQ(loop.events.errors[0], "Read Data Error, at:  Row 3\r\nbroken record after row 2");
  // The bad-row file starts with three marker bytes, then the reader's field names as a quoted
  // header, then the failed row quoted, each line ended with CRLF.
  EXPECT_EQ(dir.Read("memory_bad.txt"), "\xEF\xBB\xBF\"id\",\"name\"\r\n\"3\",\"v3\"\r\n");
}

// A failure of the destination is no row error: the loop ends at once, nothing goes to the
// bad-row file, and the rows the destination lost no longer count as written.
TEST(GridDataConverter, DestinationFailureEndsTheLoopAtOnce) {
  struct Case {
    const char* call;
    int atRow;
    size_t rowsWritten;
    int success;
    std::vector<std::string> calls;
  };
  // SetValue and Write fail when rows.size()+1 equals atRow, so at row 6 five rows are already in
  // the writer; with 2 lost, SuccessRows is 5-2=3. AfterWork fails after all 10 are written,
  // giving 10-2=8. A BeforeWork failure comes before any row, and AfterWork is never called.
  const Case cases[] = {
      {"BeforeWork", 0, 0, 0, {"BeforeWork"}},
      {"SetValue", 6, 5, 3, {"BeforeWork", "AfterWork"}},
      {"Write", 6, 5, 3, {"BeforeWork", "AfterWork"}},
      {"AfterWork", 0, 10, 8, {"BeforeWork", "AfterWork"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    testing::TempDir dir;
    Loop loop(10);
    loop.reader.badFileName = dir.Path("memory_bad.txt");
    loop.writer.destinationFailsIn = c.call;
    loop.writer.destinationFailsAtRow = c.atRow;
    // Nothing is written before BeforeWork, so there is nothing to lose.
    loop.writer.lostRows = c.call == std::string("BeforeWork") ? 0 : 2;
    try {
      loop.Run();
      ADD_FAILURE() << "the run went on";
    } catch (const TDestinationError& e) {
      EXPECT_EQ(std::string(e.what()), "the destination failed in " + std::string(c.call));
    }
    EXPECT_EQ(loop.writer.rows.size(), c.rowsWritten);
    EXPECT_EQ(loop.writer.calls, c.calls);
    const TConvertStatus& status = loop.converter.Status();
    EXPECT_EQ(status.SuccessRows, c.success);
    EXPECT_EQ(status.ErrorRows, 0);
    // The session reports the one message; the loop reports nothing of its own.
    EXPECT_TRUE(loop.events.errors.empty());
    EXPECT_EQ(loop.events.fired, (std::vector<std::string>{"begin"}));
    EXPECT_FALSE(std::filesystem::exists(dir.Path("memory_bad.txt")));
    EXPECT_EQ(loop.reader.closeCalls, 1);
  }
}

TEST(GridDataConverter, StopEndsBeforeTheNextRowAndStillEndsTheWriter) {
  Loop loop(10);
  loop.converter.SetProgressHook([&] {
    // The hook runs after each row. Once three rows succeed the stop flag is set, and the loop
    // checks it before the next row, so exactly 3 rows are written.
    if (loop.converter.Status().SuccessRows == 3) loop.converter.Stop();
  });
  loop.Run();
  EXPECT_EQ(loop.writer.rows.size(), 3u);
  EXPECT_TRUE(loop.converter.IsStopped());
  EXPECT_EQ(loop.writer.calls, (std::vector<std::string>{"BeforeWork", "AfterWork"}));
  EXPECT_EQ(loop.converter.Status().TotalRows, 10);  // not settled when stopped
  EXPECT_EQ(loop.events.fired.back(), "end");
}

TEST(GridDataConverter, WriterThatFailsToStartIsAStepErrorRaisedAgain) {
  Loop loop(3);
  loop.writer.failBeforeWork = true;
  EXPECT_THROW(loop.Run(), Error);
  ASSERT_EQ(loop.events.errors.size(), 1u);
  // Record index 0: the writer failed before any row. The text reaches the listeners, and the
  // failure is raised again as Error.
  EXPECT_EQ(loop.events.errors[0], "On record index 0, cannot start");
  EXPECT_EQ(loop.reader.closeCalls, 1);
  EXPECT_EQ(loop.writer.calls, (std::vector<std::string>{"BeforeWork"}));
}

TEST(GridDataConverter, WriterThatFailsToEndIsReportedNotRaised) {
  Loop loop(3);
  loop.writer.failAfterWork = true;
  EXPECT_TRUE(loop.Run());
  ASSERT_EQ(loop.events.errors.size(), 1u);
  // Record index 4: after the third row Next leaves RecNo at 4, where HasNext ends the loop and
  // AfterWork runs. Convert still returns true.
  EXPECT_EQ(loop.events.errors[0], "On record index 4, cannot end");
  EXPECT_EQ(loop.events.fired, (std::vector<std::string>{"begin"}));  // on-end does not fire
}

TEST(GridDataConverter, ReaderWithMoreColumnsThanTheWriterIsRefused) {
  ScriptedReader reader({"a", "b", "c"}, {{"1", "2", "3"}});
  RecordingWriter writer({"A", "B"});
  TDirectConvertItem item(reader, writer, 0);
  TGridDataConverter converter;
  converter.SetConvertItem(&item);
  try {
    converter.Convert();
    FAIL() << "no error";
  } catch (const Error& e) {
    // The column counts are checked before the writer is touched, so BeforeWork is never called.
    EXPECT_STREQ(e.what(),
                 "ReadColumnCount: 3 > WriteColumnCount: 2, SourceOptions.SelectedColumnCount: 3, "
                 "SourceOptions.OriginColumnCount: 3. ");
  }
  EXPECT_TRUE(writer.calls.empty());
  // A writer with more columns than the reader is fine: the extra ones get no value.
  ScriptedReader narrow({"a"}, {{"1"}});
  // The same writer and converter are reused with a new item. NewRecord fills every writer column
  // with "", so the second column keeps that empty value.
  TDirectConvertItem wide(narrow, writer, 0);
  converter.SetConvertItem(&wide);
  EXPECT_TRUE(converter.Convert());
  EXPECT_EQ(writer.rows.back(), (std::vector<std::string>{"1", ""}));
}

// One source of an N To 1 set; all sources share one writer.
class SetItem : public TDirectConvertItem {
public:
  // Every SetItem reports itself as an N To 1 source. index and count decide whether it is the
  // first or the last of the set.
  SetItem(ScriptedReader& reader, RecordingWriter& writer, int index, int count)
      : TDirectConvertItem(reader, writer, 0), index_(index), count_(count) {}
  bool IsNTo1Source() const override { return true; }
  bool IsFirstSource() const override { return index_ == 0; }
  bool IsLastSource() const override { return index_ == count_ - 1; }

private:
  int index_, count_;
};

// std::deque keeps earlier elements at the same address while more are added, so &items[i] and the
// readers given to the items stay valid.
struct SetRun {
  explicit SetRun(int sources) : writer({"ID", "NAME"}) {
    for (int i = 0; i < sources; ++i) readers.emplace_back(std::vector<std::string>{"id", "name"}, ScriptedReader::Numbered(3));
    for (int i = 0; i < sources; ++i) items.emplace_back(readers[static_cast<size_t>(i)], writer, i, sources);
  }
  // Runs source i; false when it raised.
  bool RunSource(int i) {
    converter.SetConvertItem(&items[static_cast<size_t>(i)]);
    try {
      // Any exception is turned into false, so a test can go on with the next source after one
      // fails.
      return converter.Convert();
    } catch (const std::exception&) {
      return false;
    }
  }
  std::deque<ScriptedReader> readers;
  RecordingWriter writer;
  std::deque<SetItem> items;
  TGridDataConverter converter;
};

TEST(GridDataConverter, NTo1SetStartsAndEndsTheWriterOnceAndCommitsEverySource) {
  SetRun run(3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(run.RunSource(i));
  // Three sources give one BeforeWork, a Commit after each of the first two, and AfterWork after
  // the last source instead of a third Commit.
  EXPECT_EQ(run.writer.calls, (std::vector<std::string>{"BeforeWork", "Commit", "Commit", "AfterWork"}));
  EXPECT_EQ(run.writer.rows.size(), 9u);
}

TEST(GridDataConverter, NTo1SetStoppedEarlyEndsTheWriter) {
  SetRun run(3);
  run.RunSource(0);
  // Source 0 has already written 3 rows and committed. The stop comes at the first progress of
  // source 1, giving 4 rows, and a stopped source ends the whole set's writer with AfterWork.
  run.converter.SetProgressHook([&] { run.converter.Stop(); });
  run.RunSource(1);
  EXPECT_EQ(run.writer.calls, (std::vector<std::string>{"BeforeWork", "Commit", "AfterWork"}));
  EXPECT_EQ(run.writer.rows.size(), 4u);
}

TEST(GridDataConverter, NTo1SetWhoseFirstSourceFailsStartsTheWriterWithTheNext) {
  SetRun run(3);
  run.readers[0].openFails = true;
  // Open fails before BeforeWork, so the writer is never started. Source 1, though not the first,
  // starts it, and source 2 ends it.
  EXPECT_FALSE(run.RunSource(0));
  EXPECT_TRUE(run.writer.calls.empty());
  EXPECT_TRUE(run.RunSource(1));
  EXPECT_TRUE(run.RunSource(2));
  EXPECT_EQ(run.writer.calls, (std::vector<std::string>{"BeforeWork", "Commit", "AfterWork"}));
  EXPECT_EQ(run.writer.rows.size(), 6u);
}

TEST(GridDataConverter, NTo1SetWhoseLastSourceFailsIsEndedByEndPendingWork) {
  SetRun run(3);
  // The last source fails at Open, so its AfterWork never runs. EndPendingWork then supplies it,
  // and a second call finds nothing pending.
  run.readers[2].openFails = true;
  run.RunSource(0);
  run.RunSource(1);
  EXPECT_FALSE(run.RunSource(2));
  EXPECT_EQ(run.writer.calls, (std::vector<std::string>{"BeforeWork", "Commit", "Commit"}));
  run.converter.EndPendingWork();
  EXPECT_EQ(run.writer.calls, (std::vector<std::string>{"BeforeWork", "Commit", "Commit", "AfterWork"}));
  run.converter.EndPendingWork();  // nothing left to end
  EXPECT_EQ(run.writer.calls.size(), 4u);
}

TEST(GridDataConverter, NTo1SourceThatFailsMidwayCommitsWhatItWrote) {
  SetRun run(3);
  run.RunSource(0);
  run.converter.SetProgressHook([&] {
    // The hook runs after each row is written and before Next, so it raises after source 1's
    // second row: 3+2=5 rows. That source still commits and, as it is not last, calls no
    // AfterWork.
    if (run.readers[1].GetRecNo() == 2) throw std::runtime_error("reader lost");
  });
  EXPECT_FALSE(run.RunSource(1));
  EXPECT_EQ(run.writer.calls, (std::vector<std::string>{"BeforeWork", "Commit", "Commit"}));
  EXPECT_EQ(run.writer.rows.size(), 5u);
}

TEST(GridDataConverter, OneTo1ErrorEscapingTheLoopStillEndsTheWriter) {
  class FailingHasNext : public ScriptedReader {
  public:
    using ScriptedReader::ScriptedReader;
    bool HasNext() override {
      // Row 1 is written, Next moves to 2, and HasNext then raises. The step name and pass count
      // record where it happened, and the writer is still ended with AfterWork.
      if (GetRecNo() == 2) throw std::runtime_error("reader lost");
      return ScriptedReader::HasNext();
    }
  };
  FailingHasNext reader({"id", "name"}, ScriptedReader::Numbered(5));
  RecordingWriter writer({"ID", "NAME"});
  TDirectConvertItem item(reader, writer, 0);
  TGridDataConverter converter;
  converter.SetConvertItem(&item);
  EXPECT_THROW(converter.Convert(), std::runtime_error);
  EXPECT_EQ(converter.StepName(), "HasNext");
  EXPECT_EQ(converter.Passes(), 1);
  EXPECT_EQ(writer.calls, (std::vector<std::string>{"BeforeWork", "AfterWork"}));
  EXPECT_EQ(writer.rows.size(), 1u);
}

}  // namespace
}  // namespace pentra
