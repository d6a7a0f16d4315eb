#include <gtest/gtest.h>

#include "app/Error.h"
#include "TestLocales.h"
#include "values/NumberFormatParser.h"

namespace pentra {
namespace {

using enum TNumberFormat;

TEST(NumberFormatParser, ClassifiesHowANumberIsWritten) {
  struct Case {
    const char* value;
    TNumberFormat withFullStop;   // the system decimal separator is "."
    TNumberFormat withComma;      // it is ","
  };
  const Case cases[] = {
      {"1,5", nfNethedland, nfNethedland},
      {"1.234,56", nfNethedland, nfNethedland},
      {"12-", nfNethedland, nfNethedland},
      {"1,234", nfNormal, nfNethedland},
      {"0,125", nfNethedland, nfNethedland},
      {"1,234,567", nfNormal, nfNormal},
      {"1,", nfNormal, nfNormal},
      {"1,2345", nfNethedland, nfNethedland},
      {"ABC", nfHex, nfHex},
      {"1E5", nfHex, nfHex},
      {"abc", nfNormal, nfNormal},
      {"123", nfNormal, nfNormal},
      {"", nfNormal, nfNormal},
      {"true", nfBoolean, nfBoolean},
      {" Yes ", nfBoolean, nfBoolean},
      {"N", nfBoolean, nfBoolean},
      {"\u662f", nfBoolean, nfBoolean},
      {"\u5426", nfBoolean, nfBoolean},
      {"$100", nfDollar, nfDollar},
      {" US$100", nfDollar, nfDollar},
      {"us$100", nfNormal, nfNormal},
      {"NumberInt(7)", nfNumberInt, nfNumberInt},
      {"NumberLong(42)", nfNumberLong, nfNumberLong},
  };
  TNumberFormatParser fullStop(".");
  TNumberFormatParser comma(",");
  for (const Case& c : cases) {
    EXPECT_EQ(fullStop.ClassifyNumber(c.value), c.withFullStop) << c.value;
    EXPECT_EQ(comma.ClassifyNumber(c.value), c.withComma) << c.value;
  }
}

TEST(NumberFormatParser, RewritesForBothTargetsAndBothSeparators) {
  struct Case {
    const char* value;
    const char* dbFullStop;
    const char* sqlFullStop;
    const char* dbComma;
    const char* sqlComma;
  };
  const Case cases[] = {
      {"1.234,56", "1234.56", "1234.56", "1234.56", "1.234,56"},
      {"12-", "-12", "-12", "-12", "12-"},
      {"0,125", "0.125", "0.125", "0.125", "0,125"},
      {"1,234", "1234", "1234", "1.234", "1,234"},
      {"1,234,567", "1234567", "1234567", "1234567", "1,234,567"},
      {"1234.5", "1234.5", "1234.5", "1234.5", "1234,5"},
      {"No", "0", "0", "0", "0"},
      {"\u5426", "0", "0", "0", "0"},
      {"Yes", "1", "1", "1", "1"},
      {"\u662f", "1", "1", "1", "1"},
      {"ABC", "2748", "2748", "2748", "2748"},
      {"1E5", "485", "485", "485", "485"},
      {"1A", "26", "26", "26", "26"},
      {"FFFFFFFFFFFFFFFF", "-1", "-1", "-1", "-1"},
      {"$100", "100", "100", "100", "100"},
      {"US$100", "100", "100", "100", "100"},
      {"NumberLong(42)", "42", "42", "42", "42"},
      {"NumberInt(7", "7", "7", "7", "7"},
      {"'12.5'", "12.5", "12.5", "12.5", "12,5"},
      {"\" 7 \"", "7", "7", "7", "7"},
      {"'it''s'", "it's", "it's", "it's", "it's"},
  };
  TNumberFormatParser fullStop(".");
  TNumberFormatParser comma(",");
  for (const Case& c : cases) {
    TNumberFormat f1 = fullStop.ClassifyNumber(c.value);
    TNumberFormat f2 = comma.ClassifyNumber(c.value);
    EXPECT_EQ(fullStop.ConvertNumber(c.value, f1, kNumberTargetDB), c.dbFullStop) << c.value;
    EXPECT_EQ(fullStop.ConvertNumber(c.value, f1, kNumberTargetSQL), c.sqlFullStop) << c.value;
    EXPECT_EQ(comma.ConvertNumber(c.value, f2, kNumberTargetDB), c.dbComma) << c.value;
    EXPECT_EQ(comma.ConvertNumber(c.value, f2, kNumberTargetSQL), c.sqlComma) << c.value;
  }
}

TEST(NumberFormatParser, WritesSqlTextWithAnotherDecimalSeparator) {
  TNumberFormatParser parser("\u00b7");
  EXPECT_EQ(parser.ConvertNumber("12.5", nfNormal, kNumberTargetSQL), "12\u00b75");
  EXPECT_EQ(parser.ConvertNumber("12.5", nfNormal, kNumberTargetDB), "12.5");
}

TEST(NumberFormatParser, KeepsTheFormatOfAColumnsFirstValue) {
  TNumberFormatParser parser(".");
  TNumberFormat format = parser.ClassifyNumber("1,5");
  ASSERT_EQ(format, nfNethedland);
  EXPECT_EQ(parser.ConvertNumber("1,5", format, kNumberTargetDB), "1.5");
  EXPECT_EQ(parser.ConvertNumber("2", format, kNumberTargetDB), "2");
  EXPECT_EQ(parser.ConvertNumber("1.000", format, kNumberTargetDB), "1000");
}

TEST(NumberFormatParser, RefusesHexadecimalBeyondSixtyFourBits) {
  TNumberFormatParser parser(".");
  EXPECT_THROW(parser.ConvertNumber("10000000000000000", nfHex, kNumberTargetDB), Error);
  EXPECT_THROW(parser.ConvertNumber("12G", nfHex, kNumberTargetDB), Error);
  EXPECT_EQ(parser.ConvertNumber("0000000000000000A", nfHex, kNumberTargetDB), "10");
  EXPECT_EQ(parser.ConvertNumber("7FFFFFFFFFFFFFFF", nfHex, kNumberTargetDB),
            "9.22337203685478E18");
  // sixteen digits from 8 on are negative
  EXPECT_EQ(parser.ConvertNumber("8000000000000000", nfHex, kNumberTargetSQL),
            "-9.22337203685478E18");
  EXPECT_EQ(TNumberFormatParser(",").ConvertNumber("8000000000000000", nfHex, kNumberTargetDB),
            "-9,22337203685478E18");
}

TEST(NumberFormatParser, ReadsTheSystemDecimalSeparatorWhenBuilt) {
  testing::ScopedLocaleFacts comma(testing::EnglishFactsWithDecimalComma());
  TNumberFormatParser parser;
  EXPECT_EQ(parser.ClassifyNumber("1,234"), nfNethedland);
}

TEST(NumberFormatParser, NamesItsFormats) {
  EXPECT_EQ(NumberFormatName(nfUndefined), "nfUndefined");
  EXPECT_EQ(NumberFormatName(nfNethedland), "nfNethedland");
  EXPECT_EQ(NumberFormatName(nfNormal), "nfNormal");
}

}  // namespace
}  // namespace pentra
