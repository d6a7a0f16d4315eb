#include <gtest/gtest.h>

#include "app/Error.h"
#include "TestLocales.h"
#include "values/SqliteDateFormatParser.h"

namespace pentra {
namespace {

using testing::EnglishFacts;
using testing::EnglishFactsWithDecimalComma;
using testing::GermanFacts;
using testing::ScopedLocaleFacts;

struct ConvertCase {
  const char* value;
  const char* format;
  const char* expected;
};

void ExpectConversions(TDateFormatParser& parser, std::initializer_list<ConvertCase> cases) {
  for (const auto& c : cases)
    EXPECT_EQ(parser.ConvertValue(c.value, c.format), c.expected)
        << "'" << c.value << "' as " << c.format;
}

TEST(SqliteDateConversion, WritesIsoTextAsTheValueWroteItsParts) {
  ScopedLocaleFacts english(EnglishFacts());
  TSqliteDateFormatParser parser;
  ExpectConversions(parser, {
      {"3/1/2020 2:05:00 PM", "mm/dd/yyyy hh:mi:ss AM", "2020-3-1 14:05:00"},
      {"2020-01-02T03:04:05.123Z", "yyyy-mm-ddThh24:mi:ss.fffZ", "2020-01-02 03:04:05.123"},
      {"02.01.20", "dd.mm.yy", "2020-01-02"},
      {"13:45:10", "hh24:mi:ss", "13:45:10"},
      {"Mon, 02 Jan 2020 10:00:00 +0100", "dy, dd mon yyyy hh24:mi:ss TZR", "2020-1-02 10:00:00"},
      {"02/Jan/2020:10:00:00 +0100", "dd/mon/yyyy:hh24:mi:ss TZR", "2020-1-02 10:00:00"},
      {"Thu Jan 02 10:00:00 +0100 2020", "dy mon dd hh24:mi:ss TZR yyyy", "2020-1-02 10:00:00"},
      {"Thu Jan 02 2020 10:00:00 GMT+0100", "dy mon dd yyyy hh24:mi:ss GMTTZR", "2020-1-02 10:00:00"},
      {"2020-01-02 03:04:05.1234567 +01:00", "yyyy-mm-dd hh24:mi:ss.fffffff TZR",
       "2020-01-02 03:04:05.1234567"},
      {"2020-01-02-03.04.05.123456", "yyyy-mm-dd-hh24.mi.ss.ffffff", "2020-01-02 03:04:05.123456"},
      {"2020-01-02 10:00:00 UTC", "yyyy-mm-dd hh24:mi:ss UTC", "2020-01-02 10:00:00"},
      {"2020-01-02 03:04", "yyyy-mm-dd hh24:mi", "2020-01-02 03:04"},
      {"20200102030405", "yyyymmddhh24miss", "2020-01-02 03:04:05"},
      {"2020-01", "yyyy-mm", "2020-01"},
      {"10:00:00:123", "hh24:mi:ss:fff", "10:00:00.123"},
      {"Jan 02, 2020", "mon dd, yyyy", "2020-1-02"},
      {"01-Jan-20", "dd-mon-yy", "2020-1-01"},
      {"2020-01-02", "YYYY-MM-DD", "2020-01-02"},  // a setting names its format in any case
  });
}

TEST(SqliteDateConversion, TakesValuesInTheDatabasesOwnFormAsTheyAre) {
  ScopedLocaleFacts english(EnglishFacts());
  TSqliteDateFormatParser parser;
  ExpectConversions(parser, {
      {"2022-05-19 07:27:20", "yyyy-mm-dd hh24:mi:ss", "2022-05-19 07:27:20"},
      {"2022-05-19 07:27", "yyyy-mm-dd hh24:mi", "2022-05-19 07:27"},
      {"2022-05-19", "yyyy-mm-dd", "2022-05-19"},
      // near misses go through the format's pattern
      {"2022-5-19 7:27:20", "yyyy-mm-dd hh24:mi:ss", "2022-5-19 7:27:20"},
      {"2022-05-19  07:27:20", "yyyy-mm-dd hh24:mi:ss", "2022-05-19 07:27:20"},
      {"2022-05-19T07:27:20", "yyyy-mm-dd hh24:mi:ss", "2022-05-19T07:27:20"},
      {"2022-05-19 07:27:2x", "yyyy-mm-dd hh24:mi:ss", "2022-05-19 07:27:2x"},
  });
}

TEST(SqliteDateConversion, PutsTwoDigitYearsIntoThe2000s) {
  ScopedLocaleFacts english(EnglishFacts());
  TSqliteDateFormatParser parser;
  ExpectConversions(parser, {
      {"01/02/85", "mm/dd/yy", "2085-01-02"},
      {"31.12.99", "dd.mm.yy", "2099-12-31"},
      {"20-01-02 10:00", "dd-mm-yy hh24:mi", "2020-01-02 10:00"},
      {"200102", "yymmdd", "2020-01-02"},
  });
}

TEST(SqliteDateConversion, KeepsTheCenturyOfEightDigitsAndTheTwoFractionDigits) {
  ScopedLocaleFacts english(EnglishFacts());
  TSqliteDateFormatParser parser;
  ExpectConversions(parser, {
      {"20200102", "yyyymmdd", "2020-01-02"},
      {"19991231", "yyyymmdd", "1999-12-31"},
      {"2020-01-02 03:04:05.12", "yyyy-mm-dd hh24:mi:ss.ff", "2020-01-02 03:04:05.12"},
      {"2020-01-02 03:04:05.1", "yyyy-mm-dd hh24:mi:ss.f", "2020-01-02 03:04:05"},
  });
}

TEST(SqliteDateConversion, ReadsTwelveOClockOnTheTwentyFourHourClock) {
  ScopedLocaleFacts english(EnglishFacts());
  TSqliteDateFormatParser parser;
  ExpectConversions(parser, {
      {"12:30:00 AM", "hh24:mi:ss AM", "00:30:00"},
      {"12:30:00 PM", "hh24:mi:ss AM", "12:30:00"},
      {"01:30:00 PM", "hh24:mi:ss AM", "13:30:00"},
      {"11:30:00 am", "hh24:mi:ss AM", "11:30:00"},
      {"3/1/2020 12:05:00 AM", "mm/dd/yyyy hh:mi:ss AM", "2020-3-1 00:05:00"},
      {"Jan 2 2020 10:00PM", "mon dd yyyy hh:miAM", "2020-1-2 22:00"},
      {"2020-01-02 PM 10:00:00", "yyyy-mm-dd AM hh:mi:ss", "2020-01-02 22:00:00"},
  });
}

TEST(SqliteDateConversion, WritesValuesThatDoNotMatchTheirFormatTrimmedButOtherwiseUnchanged) {
  ScopedLocaleFacts english(EnglishFacts());
  TSqliteDateFormatParser parser;
  ExpectConversions(parser, {
      {" 2020-01-02 ", "yyyy-mm-dd", "2020-01-02"},
      {"2020-01-02t03:04:05z", "yyyy-mm-ddThh24:mi:ssZ", "2020-01-02t03:04:05z"},
      {"202001", "yyyymm", "202001"},
      {"ISODate(\"2020-01-02\")", "ISODate", "ISODate(\"2020-01-02\")"},
      {"garbage", "Cannot Detect", "garbage"},
      {"2020-01-02", "no such format", "2020-01-02"},
      {"Jan 02 2020", "dd mon yyyy", "Jan 02 2020"},
  });
}

TEST(SqliteDateConversion, LeavesAnEmptyValueEmptyForEveryFormat) {
  ScopedLocaleFacts english(EnglishFacts());
  TSqliteDateFormatParser parser;
  for (const std::string& format : parser.GetFormatChoices())
    EXPECT_EQ(parser.ConvertValue("", format), "") << format;
  EXPECT_EQ(parser.ConvertValue("", "detect per record"), "");
}

TEST(SqliteDateConversion, DetectsPerRecordWhenAsked) {
  ScopedLocaleFacts english(EnglishFacts());
  TSqliteDateFormatParser parser;
  ExpectConversions(parser, {
      {"2020-01-02", "detect per record", "2020-01-02"},
      {"13/02/2020 10:00:00", "Detect Per Record", "2020-02-13 10:00:00"},
      {"3/1/2020 2:05:00 PM", "detect per record", "2020-3-1 14:05:00"},
      {"45000", "detect per record", "2023-03-15"},
      {"hello", "detect per record", "hello"},
  });
}

TEST(SqliteDateConversion, FailsAValueThatSaysPmWithoutAnHour) {
  ScopedLocaleFacts english(EnglishFacts());
  TSqliteDateFormatParser parser;
  EXPECT_THROW(parser.ConvertValue("02 PMx 2020", "dd mon yyyy"), Error);
}

TEST(SerialDateConversion, ReadsSpreadsheetNumbersWithTheSystemDecimalSeparator) {
  {
    ScopedLocaleFacts english(EnglishFacts());
    TSqliteDateFormatParser parser;
    ExpectConversions(parser, {
        {"12.5", "Excel DateTime", "1900-01-11 12:00:00"},
        {"45000", "Excel Date", "2023-03-15"},
        {"0.75", "Excel Time", "18:00:00"},
        {"1", "Excel Date", "1899-12-31"},
        {"45000.999999999", "Excel DateTime", "2023-03-16 00:00:00"},
        {"abc", "Excel Date", "00:00:00"},
    });
  }
  {
    ScopedLocaleFacts comma(EnglishFactsWithDecimalComma());
    TSqliteDateFormatParser parser;
    ExpectConversions(parser, {
        {"0.75", "Excel Time", "00:00:00"},
        {"0,75", "Excel Time", "18:00:00"},
        {"12,5", "Excel DateTime", "1900-01-11 12:00:00"},
        {"45000", "Excel Date", "2023-03-15"},
    });
  }
}

TEST(SerialDateConversion, RefusesNumbersBeyondTheCalendar) {
  ScopedLocaleFacts english(EnglishFacts());
  TSqliteDateFormatParser parser;
  try {
    parser.ConvertValue("1e10", "Excel Date");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "'1e+10' is not a valid date and time");
  }
}

TEST(SqliteDateConversion, TranslatesGermanMonthNamesAndDayPeriods) {
  ScopedLocaleFacts german(GermanFacts());
  TSqliteDateFormatParser parser;
  ExpectConversions(parser, {
      {"02 Mär 2020", "dd mon yyyy", "2020-3-02"},
      {"02 März 2020", "dd mon yyyy", "2020-3-02"},
      {"02 Dezember 2020", "dd mon yyyy", "2020-12-02"},
      {"02-Okt-20", "dd-mon-yy", "2020-10-02"},
      {"10:00:00 nachm.", "hh24:mi:ss AM", "22:00:00"},
      {"10:00:00 vorm.", "hh24:mi:ss AM", "10:00:00"},
      {"12,5", "Excel DateTime", "1900-01-11 12:00:00"},
  });
}

TEST(SqliteDateConversion, ReadsFullEnglishMonthNames) {
  ScopedLocaleFacts english(EnglishFacts());
  TSqliteDateFormatParser parser;
  ExpectConversions(parser, {
      {"02 January 2020", "dd mon yyyy", "2020-1-02"},
      {"02 SEPTEMBER 2020", "dd mon yyyy", "2020-9-02"},
      {"June 02, 2020", "mon dd, yyyy", "2020-6-02"},
  });
}

TEST(BaseDateConversion, LeavesDatesAsTheyAreButConvertsSerialNumbers) {
  ScopedLocaleFacts english(EnglishFacts());
  TDateFormatParser parser;
  ExpectConversions(parser, {
      {" 2020-01-02 ", "yyyy-mm-dd", " 2020-01-02 "},
      {"3/1/2020 2:05:00 PM", "detect per record", "3/1/2020 2:05:00 PM"},
      {"45000", "Excel Date", "2023-03-15"},
  });
}

}  // namespace
}  // namespace pentra
