// The parts of the summary page: which rows are imported, the log file, and the preview of
// the first rows as they will be imported.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>

#include "SessionFixture.h"
#include "app/FileUtils.h"
#include "session/ConvertRowsSelectOptions.h"
#include "session/DestOptions.h"
#include "session/SourceOptions.h"
#include "wizard/MiscSettings.h"
#include "wizard/PreviewGrid.h"
#include "wizard/RowsSelection.h"

namespace pentra {
namespace {

TEST(RowsSelectionTest, SavesTheCountOnlyForPartAndTheSkipAlways) {
  struct Case {
    int choice;
    double count;
    double skip;
    const char* type;
    int rows;
    int skipped;
  };
  // Save turns the doubles into whole rows by rounding to the nearest, not cutting: 99.6 becomes
  // 100 and 0.4 becomes 0. With choice 0 the type is "All" and LoadRows is 0, yet the skip of 10
  // is still saved.
  for (const Case& c : {Case{1, 100, 10, "Part", 100, 10}, Case{0, 100, 10, "All", 0, 10}, Case{1, 99.6, 0.4, "Part", 100, 0}}) {
    TRowsSelection selection;
    selection.Choice = c.choice;
    selection.Count = c.count;
    selection.Skip = c.skip;
    EXPECT_EQ(selection.PartShown(), c.choice != 0);
    TConvertRowsSelectOptions options;
    selection.Save(options);
    EXPECT_EQ(options.LoadRowsType, c.type);
    EXPECT_EQ(options.LoadRows, c.rows);
    EXPECT_EQ(options.SkipRows, c.skipped);
  }
}

TEST(RowsSelectionTest, LoadSelectsTheStoredTypeIgnoringCase) {
  struct Case {
    const char* stored;
    int choice;
  };
  // Only "part", in any case, selects choice 1; "All", an empty type and an unknown one such as
  // "Some" all fall back to 0. Count and Skip are loaded whatever the type is.
  for (const Case& c : {Case{"part", 1}, Case{"PART", 1}, Case{"All", 0}, Case{"", 0}, Case{"Some", 0}}) {
    TConvertRowsSelectOptions options;
    options.LoadRowsType = c.stored;
    options.LoadRows = 25;
    options.SkipRows = 5;
    TRowsSelection selection;
    selection.Load(options);
    EXPECT_EQ(selection.Choice, c.choice) << c.stored;
    EXPECT_EQ(selection.PartShown(), c.choice == 1);
    EXPECT_EQ(selection.Count, 25);
    EXPECT_EQ(selection.Skip, 5);
  }
}

TEST(MiscSettingsTest, TheLogFileOfANewWizardIsTheDayInTheDataFolder) {
  testing::TempDir dir;
  // The data folder is moved into the temporary directory so the default log lands there; the
  // variable stays set for the rest of the test process.
  setenv("XDG_DATA_HOME", dir.Path("data").c_str(), 1);
  using namespace std::chrono;
  // The day is written as year, month and day with no separators, so 2024-03-07 gives 20240307.log
  // under the Pentravisor folder.
  EXPECT_EQ(DefaultLogFile(year(2024) / March / 7), dir.Path("data") + "/Pentravisor/20240307.log");
  // DefaultLogFile creates the Pentravisor folder as well as naming the file.
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path("data/Pentravisor")));
}

// The log is named by the user's own date: late in the UTC day it is already tomorrow
// east of Greenwich and still today west of it.
TEST(MiscSettingsTest, TheLogFilesDayIsTheLocalDay) {
  using namespace std::chrono;
  // 22:00 UTC on 7 March 2024.
  const std::time_t lateUtc = system_clock::to_time_t(sys_days(year(2024) / March / 7) + hours(22));
  // TZ is saved before the cases change it, so it can be put back or removed at the end.
  const char* const saved = std::getenv("TZ");
  const std::string before = saved ? saved : "";
  struct Case {
    const char* zone;
    year_month_day day;
  };
  // These are POSIX TZ strings, where a negative offset lies east of UTC. "XST-5" is UTC+5, so
  // 22:00 becomes 03:00 on 8 March. "YST8" is UTC-8, so it becomes 14:00, still on 7 March.
  for (const Case& c : {Case{"UTC0", year(2024) / March / 7}, Case{"XST-5", year(2024) / March / 8},
                        Case{"YST8", year(2024) / March / 7}}) {
    setenv("TZ", c.zone, 1);
    // tzset makes the C library read the TZ just set; without it, the local-time conversion could
    // keep using the previous zone.
    tzset();
    EXPECT_EQ(LocalDay(lateUtc), c.day) << c.zone;
  }
  // TZ is restored only if it was set before; otherwise it is removed, so later tests see the zone
  // they started with.
  saved ? setenv("TZ", before.c_str(), 1) : unsetenv("TZ");
  tzset();
}

TEST(MiscSettingsTest, AChosenLogFileIsCreatedAndAnExistingOneKeepsItsLines) {
  testing::TempDir dir;
  const std::string fresh = dir.Path("new.log");
  // An empty string means the file is usable; a missing file is created at once.
  EXPECT_EQ(CheckLogFile(fresh), "");
  EXPECT_TRUE(std::filesystem::exists(fresh));
  const std::string old = dir.Write("old.log", "[2024-01-01] earlier run\n");
  EXPECT_EQ(CheckLogFile(old), "");
  // An existing log keeps its lines, and checking it appends one empty line.
  EXPECT_EQ(dir.Read("old.log"), "[2024-01-01] earlier run\n\n");

  // Because the parent folders are missing, creation fails. The message carries the system's error
  // text, and the folders are not created.
  const std::string blocked = dir.Path("missing/folder/run.log");
  EXPECT_EQ(CheckLogFile(blocked),
            "Can not create log file \"" + blocked + "\": No such file or directory, please select another file.");
}

class PreviewGridTest : public ::testing::Test {
protected:
  void SetUp() override { session = fixture.NewBooksSession(); }
  TSourceOptions& Source() { return session->SourceSet().SourceOptions(); }
  TDestOptions& Dest() { return session->DestSet().DestOptions(); }

  testing::SessionFixture fixture;
  std::unique_ptr<TConvertSession> session;
  // With 7 the grid counts 7 pixels per character, as the widths below show: "AUTHOR_NAME" is 11
  // characters, giving 77.
  TPreviewGrid grid{7};
};

TEST_F(PreviewGridTest, RowsAreNumberedAndColumnsTitledWithTheirFields) {
  grid.Load(Source(), Dest());
  // Four columns are the row number plus the three mapped fields; three rows are the title row
  // plus the two books.
  ASSERT_EQ(grid.ColCount(), 4);
  ASSERT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.Cell(0, 1), "ID");
  EXPECT_EQ(grid.Cell(0, 3), "AUTHOR_NAME");
  EXPECT_EQ(grid.Cell(1, 0), "1");
  EXPECT_EQ(grid.Cell(2, 0), "2");
  EXPECT_EQ(grid.Cell(1, 2), "Dune");
  EXPECT_EQ(grid.Cell(2, 3), "Austen");
  EXPECT_EQ(grid.ColWidth(0), 20);
  EXPECT_EQ(grid.ColWidth(3), 7 * 11);  // "AUTHOR_NAME" is the widest text of its column
}

// A column that goes to a number field shows what the run will store, and what will fail.
TEST_F(PreviewGridTest, NumberFieldsShowTheirValuesAsTheRunReadsThem) {
  // The id attribute goes to a number field. "1,234" loses its separator, "(5)" reads as -5, "abc"
  // can't be read and is marked as failing, and an empty value stays empty.
  fixture.dir.Write("books.xml", "<catalog><book id=\"1,234\"><title>A</title></book><book id=\"(5)\"><title>B</title>"
                                 "</book><book id=\"abc\"><title>C</title></book><book id=\"\"><title>D</title></book>"
                                 "</catalog>");
  // AfterLoad follows every rewrite of books.xml before the grid reads it again.
  Source().AfterLoad();
  ASSERT_TRUE(Dest().IsNumberField("ID"));
  grid.Load(Source(), Dest());
  EXPECT_EQ(grid.Cell(1, 1), "1234");
  EXPECT_EQ(grid.Cell(2, 1), "-5");
  EXPECT_EQ(grid.Cell(3, 1), "abc (fails its row)");
  EXPECT_EQ(grid.Cell(4, 1), "");
  EXPECT_EQ(grid.Cell(1, 2), "A");  // a text field shows its text
}

// The file holds 30 books, but the grid shows only 10 sample rows plus the title row.
TEST_F(PreviewGridTest, TenSampleRowsGiveElevenGridRows) {
  std::string xml = "<catalog>";
  for (int i = 1; i <= 30; ++i) xml += "<book id=\"" + std::to_string(i) + "\"><title>T</title></book>";
  fixture.dir.Write("books.xml", xml + "</catalog>");
  Source().AfterLoad();
  grid.FillRows(Source());
  EXPECT_EQ(grid.RowCount(), 11);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(grid.Cell(i, 0), std::to_string(i));
}

// The title is selected in the source but mapped to no field. Its column stays in the grid with
// width 0 and an empty title, but its cells are still filled.
TEST_F(PreviewGridTest, AColumnLeftOutOfTheMapIsThereWithWidthZero) {
  Source().SelectedNames = {"id", "author/name"};
  Source().RebuildIndexesFromNames();
  Dest().ClearFields();
  for (const char* field : {"ID", "AUTHOR_NAME"}) Dest().AddSelectedField({field, "", "NULL", false});
  grid.Load(Source(), Dest());
  ASSERT_EQ(grid.ColCount(), 4);
  EXPECT_EQ(grid.ColWidth(2), 0);
  EXPECT_EQ(grid.Cell(1, 2), "Dune");
  EXPECT_EQ(grid.Cell(0, 2), "");
  EXPECT_EQ(grid.Cell(0, 3), "AUTHOR_NAME");
  EXPECT_GT(grid.ColWidth(3), 0);
}

// The grid is first filled from the books session so the test can check that FillRows replaces it.
// A session with no columns leaves two empty rows and columns, and column 1 falls back to 64.
TEST_F(PreviewGridTest, ASourceWithoutColumnsLeavesTheEmptyTwoByTwoGrid) {
  grid.Load(Source(), Dest());
  const auto empty = fixture.factory->NewSession(session->TypeOptions());
  const TSourceOptions& none = empty->SourceSet().SourceOptions();
  ASSERT_EQ(none.OriginColumnCount(), 0);
  grid.FillRows(none);
  EXPECT_EQ(grid.ColCount(), 2);
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.ColWidth(1), 64);
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 2; ++col) EXPECT_EQ(grid.Cell(row, col), "");
}

TEST_F(PreviewGridTest, AColumnWidenedBeyondTwoHundredPixelsComesBackToTwoHundred) {
  const std::string title = "<title>" + std::string(60, 'x') + "</title>";
  fixture.dir.Write("books.xml", "<catalog><book id=\"1\">" + title + "</book></catalog>");
  Source().AfterLoad();
  grid.FillRows(Source());
  // A single 60-character title widens the column to 60 × 7 = 420.
  EXPECT_EQ(grid.ColWidth(2), 420);  // one text widens the column to its width
  fixture.dir.Write("books.xml", "<catalog><book id=\"1\">" + title + "</book><book id=\"2\">" + title + "</book></catalog>");
  Source().AfterLoad();
  grid.FillRows(Source());
  // With a second row of the same width, the column comes back to the 200-pixel limit.
  EXPECT_EQ(grid.ColWidth(2), 200);  // the next text finds it too wide
}

}  // namespace
}  // namespace pentra
