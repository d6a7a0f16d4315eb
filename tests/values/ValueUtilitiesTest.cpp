/*
 * Tests the predicates that tell which texts mean NULL for each kind of column, and the TimeText
 * helpers that format elapsed milliseconds, estimate the remaining time and expand #name# date
 * placeholders in file names.
 */
#include <gtest/gtest.h>

#include <vector>

#include "values/TimeText.h"
#include "values/ValueTests.h"

namespace pentra {
namespace {

// Each kind of column's texts that mean NULL, and texts close to them that do not.
TEST(ValueTests, TextsThatMeanNull) {
  struct Case {
    const char* name;
    bool (*test)(std::string_view);
    std::vector<const char*> null, notNull;
  };
  // Each kind has its own list. The plain null word is case-sensitive and untrimmed; the number
  // test trims spaces and ignores case; the date test takes all-zero dates but not real early
  // dates such as 1899-12-31.
  const Case cases[] = {
      {"any column", IsNullWord, {"null", "(null)"}, {"NULL", "Null", " null", "", "nil"}},
      {"number",
       IsEmptyNumberText,
       {"", " ", "-", "--", "n/a", " N/A ", "null", "NULL", "na", " NaN "},
       {"0", "---", "(1)", "nil", "n.a."}},
      {"boolean", IsEmptyBooleanText, {"", "n/a", "N/A"}, {"-", "--", " ", "null", "0"}},
      {"date",
       IsEmptyDate,
       {"", "-", "--", "null", "0000-00-00 00:00:00.0", "00-00-0000", "0/0/0 0:0:0.0", "n/a", "N/A"},
       {"1899-12-31", "1900-01-01", "1900-01-01 00:00:00", "1900-01-02", "NULL", "0"}},
  };
  for (const Case& c : cases) {
    for (const char* text : c.null) EXPECT_TRUE(c.test(text)) << c.name << ": " << text;
    for (const char* text : c.notNull) EXPECT_FALSE(c.test(text)) << c.name << ": " << text;
  }
}

TEST(TimeText, FormatsElapsedTimes) {
  EXPECT_EQ(FormatElapsed(3'723'004, true), "01:02:03.004");
  EXPECT_EQ(FormatElapsed(3'723'004, false), "01:02:03");
  // Without milliseconds the time is rounded to the nearest second: 3,723,500 ms gives 01:02:04,
  // and 59,600 ms carries into a whole minute. Hours are not capped at 24.
  EXPECT_EQ(FormatElapsed(3'723'500, false), "01:02:04");
  EXPECT_EQ(FormatElapsed(59'600, false), "00:01:00");
  EXPECT_EQ(FormatElapsed(0, true), "00:00:00.000");
  EXPECT_EQ(FormatElapsed(100 * 3'600'000LL, false), "100:00:00");
}

TEST(TimeText, EstimatesTheRemainingTime) {
  // The elapsed time is scaled by the share not yet done, as in 1000 × (4 − 1) / 1 = 3000. A zero
  // in either count gives 0 instead of a division by zero.
  EXPECT_EQ(EstimateRemaining(0, 10, 5000), 0);
  EXPECT_EQ(EstimateRemaining(5, 0, 5000), 0);
  EXPECT_EQ(EstimateRemaining(5, 10, 5000), 5000);
  EXPECT_EQ(EstimateRemaining(1, 4, 1000), 3000);
}

TEST(TimeText, ExpandsDatePlaceholdersInAnyCase) {
  std::tm now{};
  now.tm_year = 2024 - 1900;
  now.tm_mon = 2;
  now.tm_mday = 5;
  now.tm_hour = 7;
  now.tm_min = 8;
  now.tm_sec = 9;
  // Names match in any letter case, so #Dd# is the day and #MI# the minute. tm_mon counts from 0,
  // so 2 gives month 03. An unknown name such as #x# stays as written.
  EXPECT_EQ(ExpandDatePlaceholders("out_#YYYY##mm##Dd#_#hh#-#MI#-#ss#.sql", now),
            "out_20240305_07-08-09.sql");
  EXPECT_EQ(ExpandDatePlaceholders("#dd#/#dd#", now), "05/05");
  EXPECT_EQ(ExpandDatePlaceholders("plain.sql", now), "plain.sql");
  EXPECT_EQ(ExpandDatePlaceholders("#x#", now), "#x#");
}

}  // namespace
}  // namespace pentra
