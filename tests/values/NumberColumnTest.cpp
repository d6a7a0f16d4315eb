/*
 * Tests TNumberColumn, which reads a column's values with a TNumberFormatParser and keeps the
 * decimal mark once a read value or an observed sample has shown it. The locale's mark decides
 * only while nothing has shown one. ReadAll feeds every sample through Observe before any Read and
 * turns each refused value into "failed", so one vector compares the whole run. The tests also
 * check the wording of AmbiguityNote and UnconvertibleValue::InColumn, and the type that
 * ReadSampleNumbers and SampleNumbersNote draw from one column of sample rows.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "values/NumberColumn.h"
#include "values/UnconvertibleValue.h"

namespace pentra {
namespace {

using ::testing::HasSubstr;

// Reads the values in order; a value the column refuses reads as "failed".
std::vector<std::string> ReadAll(const TNumberFormatParser& parser, const std::vector<std::string>& samples,
                                 const std::vector<std::string>& values) {
  // A fresh column on each call, so a mark settled by an earlier case never leaks into the next.
  TNumberColumn column(parser);
  for (const std::string& sample : samples) column.Observe(sample);
  std::vector<std::string> numbers;
  for (const std::string& value : values) {
    // Only UnconvertibleValue is caught; any other exception still fails the test.
    try {
      numbers.push_back(column.Read(value).number);
    } catch (const UnconvertibleValue&) {
      numbers.push_back("failed");
    }
  }
  return numbers;
}

TEST(NumberColumn, DecidesOnlyWhatAValueCannotTellByItsEvidenceAndLastByTheLocale) {
  struct Case {
    const char* locale;  // the system's decimal separator
    std::vector<std::string> samples;
    std::vector<std::string> values;
    std::vector<std::string> numbers;
  };
  // Each case runs in its own column. With locale "." and "1.500" first, the ambiguous value is
  // read by the locale as 1.500, which settles the full stop. "2.750.000" can then only be
  // thousands with a comma mark, so it is refused.
  const Case cases[] = {
      {".", {}, {"1,234.56", "99.90", "5"}, {"1234.56", "99.90", "5"}},
      {".", {}, {"99.90", "1,234.56"}, {"99.90", "1234.56"}},
      {".", {}, {"12.5", "1,5", "7"}, {"12.5", "failed", "7"}},
      {",", {}, {"1.234,56", "7,5", "12.5"}, {"1234.56", "7.5", "failed"}},
      {".", {}, {"1,234"}, {"1234"}},
      {",", {}, {"1,234"}, {"1.234"}},
      // a value read by the locale settles the column: never 1.5 beside 2750000
      {".", {}, {"1.500", "2.750.000", "1.500"}, {"1.500", "failed", "1.500"}},
      // the samples show what the first rows cannot
      {".", {"1.500", "2.750.000"}, {"1.500", "2.750.000"}, {"1500", "2750000"}},
      {",", {"n/a", "12.5"}, {"1,234", "1,5"}, {"1234", "failed"}},
      {".", {}, {"1E5", "2.5E-3", "1e3"}, {"1E5", "2.5E-3", "1e3"}},
      {".", {}, {"ABC", "12"}, {"2748", "12"}},
      {".", {}, {"false", "1", "Y", "N", "on", "no", "5", "2", "yes"}, {"0", "1", "1", "0", "1", "0", "5", "2", "1"}},
      {".", {}, {"abc", "12"}, {"failed", "12"}},
  };
  for (const Case& c : cases) {
    // A parser per case, because the locale mark differs between cases.
    const TNumberFormatParser parser(c.locale);
    EXPECT_EQ(ReadAll(parser, c.samples, c.values), c.numbers) << ::testing::PrintToString(c.values);
  }
}

TEST(NumberColumn, NamesTheFormItExpectedAndWhatDecidedAnAmbiguousValue) {
  const TNumberFormatParser parser(".");
  TNumberColumn column(parser);
  // No value has shown a mark yet, so "1,234" takes the locale's full stop, and the note names the
  // locale as the reason.
  const TNumberReading first = column.Read("1,234");
  EXPECT_EQ(column.AmbiguityNote("1,234", first),
            "\"1,234\" can be read with thousands separators or with a decimal mark; read as 1234 with a decimal "
            "point, the system's decimal mark, as no value of the column showed its mark before");
  // The first read settled the decimal point, so "3,5", which can only be a decimal comma, is
  // refused, and the error names the value that settled the column.
  try {
    column.Read("3,5");
    FAIL() << "a decimal comma in a column settled on the decimal point";
  } catch (const UnconvertibleValue& e) {
    EXPECT_EQ(e.Value(), "3,5");
    EXPECT_THAT(e.InColumn("amount").what(),
                HasSubstr("Column \"amount\": value \"3,5\" is not a number with a decimal point as the column's "
                          "value \"1,234\" has"));
  }

  TNumberColumn settled(parser);
  // Observe alone settles the comma, so the later read takes "1,234" as 1.234 and the note names
  // the observed value.
  settled.Observe("2,5");
  EXPECT_THAT(settled.AmbiguityNote("1,234", settled.Read("1,234")),
              HasSubstr("read as 1.234 with a decimal comma as the column's value \"2,5\" shows"));
}

TEST(NumberColumn, SampleNumbersGuessTheColumnsType) {
  struct Case {
    TSampleRows rows;
    TSampleNumbers numbers;
  };
  const Case cases[] = {
      {{{"1"}, {"-20"}, {"N/A"}, {""}}, TSampleNumbers::Int32},
      {{{"1,234"}, {"12"}}, TSampleNumbers::Int32},
      {{{"3000000000"}}, TSampleNumbers::Whole},
      {{{"1,234.56"}, {"(5)"}, {"$7"}}, TSampleNumbers::Real},
      {{{"1E5"}}, TSampleNumbers::Real},
      {{{"12.5"}, {"1,5"}}, TSampleNumbers::None},  // the two marks contradict each other
      {{{"Y"}, {"N"}}, TSampleNumbers::None},       // words and hexadecimal stay texts
      {{{"1A"}}, TSampleNumbers::None},
      {{{"12"}, {"abc"}}, TSampleNumbers::None},
      {{{""}, {"n/a"}}, TSampleNumbers::None},
  };
  // Only column 0 of each row is inspected. Empty and N/A rows are skipped, while any other text
  // makes the guess None. "3000000000" exceeds the Int32 range, so it gives Whole.
  for (const Case& c : cases) EXPECT_EQ(ReadSampleNumbers(c.rows, 0), c.numbers) << ::testing::PrintToString(c.rows);
  // A column index past the rows' width gives None instead of failing.
  EXPECT_EQ(ReadSampleNumbers({{"1"}}, 3), TSampleNumbers::None);
}

TEST(NumberColumn, SampleNotesTellWhatTheRunWillDoWithTheColumn) {
  // An empty note means there is nothing to warn about; placeholders such as "-" and "null" are
  // not reported.
  EXPECT_EQ(SampleNumbersNote({{"1"}, {"-"}, {"null"}, {"2.5"}}, 0), "");
  EXPECT_EQ(SampleNumbersNote({{"1"}, {"abc"}}, 0), "Value \"abc\" is not a number: its row will fail");
  EXPECT_EQ(SampleNumbersNote({{"1,234"}, {"3,5"}}, 0),
            "\"1,234\" can be read with thousands separators or with a decimal mark; read as 1.234 with a decimal "
            "comma as the column's value \"3,5\" shows");
}

}  // namespace
}  // namespace pentra
