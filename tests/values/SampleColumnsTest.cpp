/*
 * Checks which date formats count as date columns, and when a column of sample rows reads as
 * numeric with a full stop and no thousands separators.
 */
#include <gtest/gtest.h>

#include "values/SampleColumns.h"

namespace pentra {
namespace {

TEST(SampleColumns, DateColumnFormatsExcludeSerialNumbersAndYearMonths) {
  // A year-month with a separator still counts as a date.
  for (const char* format : {"yyyy-mm-dd", "dd/mm/yyyy", "yyyy-mm", "ISODate"})
    EXPECT_TRUE(IsDateColumnFormat(format)) << format;
  // Serial-number formats, undetected formats and separator-less forms such as yyyymm are refused.
  for (const char* format : {"CANNOT DETECT", "Cannot Detect", "Excel Date", "Excel Time",
                             "Excel DateTime", "yyyymm", "yymmdd"})
    EXPECT_FALSE(IsDateColumnFormat(format)) << format;
}

TEST(SampleColumns, NumericColumnsReadWithAFullStopAndNoThousands) {
  struct Case {
    TSampleRows rows;
    bool numeric;
  };
  // Empty and n/a rows are skipped, but a column with no real number, or with no rows at all, is
  // not numeric; "inf" does not count as a number.
  const Case cases[] = {
      {{{"1"}, {"2"}, {"3"}}, true},
      {{{"1.5"}, {""}, {"n/a"}, {"-2e3"}}, true},
      {{{" 7 "}}, true},
      {{{"1,5"}}, false},
      {{{"1,234.5"}}, false},
      {{{"1"}, {"abc"}}, false},
      {{{"inf"}}, false},
      {{{""}, {"N/A"}}, false},
      {{}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsNumericSampleColumn(c.rows, 0), c.numeric);
  // A column index past the rows' width is not numeric.
  EXPECT_FALSE(IsNumericSampleColumn({{"1"}}, 3));
}

}  // namespace
}  // namespace pentra
