/*
 * Checks how TDateFormatParser and TSqliteDateFormatParser turn text values into dates under the
 * format a column's setting names. Each test first installs locale facts through ScopedLocaleFacts
 * and then builds a parser. It runs a table of value, format and expected text through
 * ExpectConversions, and runs values that must be refused through ExpectFailures. The SQLite
 * parser writes year-month-day and 24-hour time with zero padding, and keeps fraction digits and
 * UTC offsets. When the named format does not read a value, it tries other forms in the column's
 * day and month order. The base parser is pinned only for leaving date text unchanged and reading
 * spreadsheet serial numbers.
 */
#include <gtest/gtest.h>

#include "app/Error.h"
#include "values/UnconvertibleValue.h"
#include "TestLocales.h"
#include "values/SqliteDateFormatParser.h"

namespace pentra {
namespace {

using testing::EnglishFacts;
using testing::EnglishFactsWithDecimalComma;
using testing::GermanFacts;
using testing::ScopedLocaleFacts;

// One row of a conversion table: the raw value, the format setting it is read with, and the exact
// text ConvertValue must return.
struct ConvertCase {
  const char* value;
  const char* format;
  const char* expected;
};

// Runs each case through ConvertValue and compares the text. Any std::exception is recorded as a
// failure of that case, so the loop goes on and one bad row does not hide the rows after it.
void ExpectConversions(TDateFormatParser& parser, std::initializer_list<ConvertCase> cases) {
  for (const auto& c : cases) {
    try {
      EXPECT_EQ(parser.ConvertValue(c.value, c.format), c.expected) << "'" << c.value << "' as " << c.format;
    } catch (const std::exception& e) {
      ADD_FAILURE() << "'" << c.value << "' as " << c.format << ": " << e.what();
    }
  }
}

// Values that the setting cannot read: each fails with UnconvertibleValue naming it.
void ExpectFailures(TDateFormatParser& parser, std::initializer_list<std::pair<const char*, const char*>> cases) {
  for (const auto& [value, format] : cases) {
    try {
      // Only UnconvertibleValue counts as the expected refusal; any other exception leaves the
      // loop and fails the test, and a value that converts is reported together with the text it
      // produced.
      const std::string written = parser.ConvertValue(value, format);
      ADD_FAILURE() << "'" << value << "' as " << format << " gave " << written;
    } catch (const UnconvertibleValue& e) {
      // The error must carry the same value text that was passed in, so its message can quote it.
      EXPECT_EQ(e.Value(), value);
    }
  }
}

// The cases span 12-hour clocks, T separators, two-digit years, weekday and month words, fractions
// of 3, 6 and 7 digits, and offsets. A 2:05 PM hour comes out as 14, a 9 hour as 09, and +0100 is
// written +01:00, while Z and UTC add no offset.
TEST(SqliteDateConversion, WritesIsoTextWithEveryPartZeroPadded) {
  ScopedLocaleFacts english(EnglishFacts());
  TSqliteDateFormatParser parser;
  ExpectConversions(parser, {
      {"3/1/2020 2:05:00 PM", "mm/dd/yyyy hh:mi:ss AM", "2020-03-01 14:05:00"},
      {"2020-01-02T03:04:05.123Z", "yyyy-mm-ddThh24:mi:ss.fffZ", "2020-01-02 03:04:05.123"},
      {"02.01.20", "dd.mm.yy", "2020-01-02"},
      {"13:45:10", "hh24:mi:ss", "13:45:10"},
      {"Mon, 02 Jan 2020 10:00:00 +0100", "dy, dd mon yyyy hh24:mi:ss TZR", "2020-01-02 10:00:00+01:00"},
      {"02/Jan/2020:10:00:00 +0100", "dd/mon/yyyy:hh24:mi:ss TZR", "2020-01-02 10:00:00+01:00"},
      {"Thu Jan 02 10:00:00 -0500 2020", "dy mon dd hh24:mi:ss TZR yyyy", "2020-01-02 10:00:00-05:00"},
      {"Thu Jan 02 2020 10:00:00 GMT+0100", "dy mon dd yyyy hh24:mi:ss GMTTZR", "2020-01-02 10:00:00+01:00"},
      {"2020-01-02 03:04:05.1234567 +01:00", "yyyy-mm-dd hh24:mi:ss.fffffff TZR",
       "2020-01-02 03:04:05.1234567+01:00"},
      {"2020-01-02-03.04.05.123456", "yyyy-mm-dd-hh24.mi.ss.ffffff", "2020-01-02 03:04:05.123456"},
      {"2020-01-02 10:00:00 UTC", "yyyy-mm-dd hh24:mi:ss UTC", "2020-01-02 10:00:00"},
      {"2020-01-02 03:04", "yyyy-mm-dd hh24:mi", "2020-01-02 03:04"},
      {"20200102030405", "yyyymmddhh24miss", "2020-01-02 03:04:05"},
      {"2020-01", "yyyy-mm", "2020-01"},
      {"10:00:00:123", "hh24:mi:ss:fff", "10:00:00.123"},
      {"Jan 02, 2020", "mon dd, yyyy", "2020-01-02"},
      {"01-Jan-20", "dd-mon-yy", "2020-01-01"},
      {"9:05:07", "hh24:mi:ss", "09:05:07"},
      {"3/5/2024", "mm/dd/yyyy", "2024-03-05"},
      {"2020-01-02", "YYYY-MM-DD", "2020-01-02"},  // a setting names its format in any case
  });
}

// Text already shaped as SQLite stores dates comes back unchanged, and an unpadded field, a
// doubled blank or a T separator is rewritten to that shape. The failures show the value must
// still read in full, and that 30 February is refused as no calendar date.
TEST(SqliteDateConversion, TakesValuesInTheDatabasesOwnFormAsTheyAre) {
  ScopedLocaleFacts english(EnglishFacts());
  TSqliteDateFormatParser parser;
  ExpectConversions(parser, {
      {"2022-05-19 07:27:20", "yyyy-mm-dd hh24:mi:ss", "2022-05-19 07:27:20"},
      {"2022-05-19 07:27", "yyyy-mm-dd hh24:mi", "2022-05-19 07:27"},
      {"2022-05-19", "yyyy-mm-dd", "2022-05-19"},
      // near misses go through the format's pattern, or their own
      {"2022-5-19 7:27:20", "yyyy-mm-dd hh24:mi:ss", "2022-05-19 07:27:20"},
      {"2022-05-19  07:27:20", "yyyy-mm-dd hh24:mi:ss", "2022-05-19 07:27:20"},
      {"2022-05-19T07:27:20", "yyyy-mm-dd hh24:mi:ss", "2022-05-19 07:27:20"},
  });
  ExpectFailures(parser, {{"2022-05-19 07:27:2x", "yyyy-mm-dd hh24:mi:ss"}, {"2022-02-30", "yyyy-mm-dd"}});
}

// The pivot traced from these rows: 68 becomes 2068 and 69 becomes 1969, so two digits below 69
// take 20 in front and 69 or more take 19.
TEST(SqliteDateConversion, PutsTwoDigitYearsBy69IntoThe1900sOrThe2000s) {
  ScopedLocaleFacts english(EnglishFacts());
  TSqliteDateFormatParser parser;
  ExpectConversions(parser, {
      {"01/02/85", "mm/dd/yy", "1985-01-02"},
      {"31.12.99", "dd.mm.yy", "1999-12-31"},
      {"12/31/68", "mm/dd/yy", "2068-12-31"},
      {"01/01/69", "mm/dd/yy", "1969-01-01"},
      {"15.03.24", "dd.mm.yy", "2024-03-15"},
      {"20-01-02 10:00", "dd-mm-yy hh24:mi", "2020-01-02 10:00"},
      {"200102", "yymmdd", "2020-01-02"},
  });
}

// The eight-digit yyyymmdd keeps 19 or 20 as written instead of applying the two-digit pivot. The
// fraction keeps the digits the value has, not the count of f in the format name, so 4 digits
// under fff and 9 digits under ffffffZ both survive whole.
TEST(SqliteDateConversion, KeepsTheCenturyOfEightDigitsAndEveryFractionDigit) {
  ScopedLocaleFacts english(EnglishFacts());
  TSqliteDateFormatParser parser;
  ExpectConversions(parser, {
      {"20200102", "yyyymmdd", "2020-01-02"},
      {"19991231", "yyyymmdd", "1999-12-31"},
      {"2020-01-02 03:04:05.12", "yyyy-mm-dd hh24:mi:ss.ff", "2020-01-02 03:04:05.12"},
      {"2020-01-02 03:04:05.1", "yyyy-mm-dd hh24:mi:ss.f", "2020-01-02 03:04:05.1"},
      {"2020-01-02 03:04:05.1234", "yyyy-mm-dd hh24:mi:ss.fff", "2020-01-02 03:04:05.1234"},
      {"2020-01-02T03:04:05.12345+01:00", "yyyy-mm-ddThh24:mi:ss.fffTZR", "2020-01-02 03:04:05.12345+01:00"},
      {"2020-01-02 03:04:05.12345678+01:00", "yyyy-mm-dd hh24:mi:ss.ffffffTZR", "2020-01-02 03:04:05.12345678+01:00"},
      {"2020-01-02T03:04:05.123456789Z", "yyyy-mm-ddThh24:mi:ss.ffffffZ", "2020-01-02 03:04:05.123456789"},
  });
}

// An offset is written as sign, two-digit hours, colon and minutes whether it arrived as -05:00,
// +0200 or +02, so +02 gains :00. Detection per record keeps it too, Z yields no offset at all,
// and an offset hour of 25 is refused.
TEST(SqliteDateConversion, KeepsTheOffsetFromUtcAsSqliteReadsIt) {
  ScopedLocaleFacts english(EnglishFacts());
  TSqliteDateFormatParser parser;
  ExpectConversions(parser, {
      {"2024-03-05T14:30:00-05:00", "yyyy-mm-ddThh24:mi:ssTZR", "2024-03-05 14:30:00-05:00"},
      {"2024-03-05T14:30:00+02:00", "detect per record", "2024-03-05 14:30:00+02:00"},
      {"2024-03-05 14:30:00+0200", "yyyy-mm-dd hh24:mi:ssTZR", "2024-03-05 14:30:00+02:00"},
      {"2024-03-05 14:30:00+02", "yyyy-mm-dd hh24:mi:ssTZR", "2024-03-05 14:30:00+02:00"},
      {"Tue, 05 Mar 2024 14:30:00 -0500", "dy, dd mon yyyy hh24:mi:ss TZR", "2024-03-05 14:30:00-05:00"},
      {"2024-03-05T14:30:00Z", "yyyy-mm-ddThh24:mi:ssZ", "2024-03-05 14:30:00"},
  });
  ExpectFailures(parser, {{"2024-03-05 14:30:00+25:00", "yyyy-mm-dd hh24:mi:ssTZR"}});
}

// Traced rules: 12 AM becomes hour 00, 12 PM stays 12, and 1 PM adds 12 to give 13. The marker is
// read in any case and with or without dots. An hour above 12 with PM, and an unknown marker such
// as XM, are refused even under an hh24 format.
TEST(SqliteDateConversion, ReadsTwelveOClockOnTheTwentyFourHourClock) {
  ScopedLocaleFacts english(EnglishFacts());
  TSqliteDateFormatParser parser;
  ExpectConversions(parser, {
      {"12:30:00 AM", "hh24:mi:ss AM", "00:30:00"},
      {"12:30:00 PM", "hh24:mi:ss AM", "12:30:00"},
      {"01:30:00 PM", "hh24:mi:ss AM", "13:30:00"},
      {"11:30:00 am", "hh24:mi:ss AM", "11:30:00"},
      {"3/1/2020 12:05:00 AM", "mm/dd/yyyy hh:mi:ss AM", "2020-03-01 00:05:00"},
      {"Jan 2 2020 10:00PM", "mon dd yyyy hh:miAM", "2020-01-02 22:00"},
      {"2020-01-02 PM 10:00:00", "yyyy-mm-dd AM hh:mi:ss", "2020-01-02 22:00:00"},
      {"12:05 a.m.", "hh:mi AM", "00:05"},
      {"2:05 p.m.", "detect per record", "14:05"},
      {"12:05:00 P.M.", "hh24:mi:ss AM", "12:05:00"},
  });
  ExpectFailures(parser, {{"13:05:00 PM", "hh24:mi:ss AM"}, {"10:05:00 XM", "hh24:mi:ss AM"}});
}

// When the named format does not read a value, other forms are tried in that format's day and
// month order. Under dd/mm/yyyy, 04/02/2024 and 02-04-2024 are both read day first, while
// 02-04-2024 under mm/dd/yyyy is read month first. A year alone, a yyyymm value, an ISODate text
// or an unknown format name come back as given rather than failing.
TEST(SqliteDateConversion, ReadsAValueItsFormatDoesNotReadByItsOwnFormInTheColumnsOrder) {
  ScopedLocaleFacts english(EnglishFacts());
  TSqliteDateFormatParser parser;
  ExpectConversions(parser, {
      {" 2020-01-02 ", "yyyy-mm-dd", "2020-01-02"},
      {"2020-01-02t03:04:05z", "yyyy-mm-ddThh24:mi:ssZ", "2020-01-02 03:04:05"},
      {"202001", "yyyymm", "202001"},
      {"201012", "yyyymm", "201012"},
      {"ISODate(\"2020-01-02\")", "ISODate", "ISODate(\"2020-01-02\")"},
      // names outside the table read nothing
      {"garbage", "Cannot Detect", "garbage"},
      {"2020-01-02", "no such format", "2020-01-02"},
      // the named format's order reads the other forms too
      {"2024-03-05", "dd/mm/yyyy", "2024-03-05"},
      {"04/02/2024", "dd/mm/yyyy", "2024-02-04"},
      {"02-04-2024", "dd/mm/yyyy", "2024-04-02"},
      {"02-04-2024", "mm/dd/yyyy", "2024-02-04"},
      {"04/02/2024 10:00", "dd/mm/yyyy", "2024-02-04 10:00"},
      // a year alone is a year
      {"2024", "yyyy-mm-dd", "2024"},
      {"2024", "Excel Date", "2024"},
  });
  // Each refusal here is a value that no form reads in the column's order or as a calendar date.
  // 25 is no month, 29 February 2023 and 30 February 1999 do not exist, and a day-first name does
  // not read a month word placed first.
  ExpectFailures(parser, {
      {"25/02/2024", "mm/dd/yyyy"},  // the other order
      {"02/25/2024", "dd/mm/yyyy"},
      {"02/25/2024 10:00:00", "dd/mm/yyyy hh24:mi:ss"},
      {"1999-02-30", "yyyy-mm-dd"},
      {"2023-02-29", "yyyy-mm-dd"},
      {"Jan 02 2020", "dd mon yyyy"},
      {"45000", "yyyy-mm-dd"},  // a serial number only in a column of them
      {"0123", "yyyy-mm-dd"},
      {"hello", "yyyy-mm-dd"},
      // a form matches the quoted value by its pattern, but its parts do not read
      {"'\"202402\"'", "yyyy-mm-dd"},
  });
}

// ResolveSetting ties the setting to a column name, here ORDERED. The message built from its
// result quotes the column, the value, the format and the order that was tried in its place.
TEST(SqliteDateConversion, NamesTheColumnAndTheFormatOfAValueItCannotRead) {
  ScopedLocaleFacts english(EnglishFacts());
  TSqliteDateFormatParser parser;
  try {
    parser.ConvertValue("25/02/2024", parser.ResolveSetting("mm/dd/yyyy", "ORDERED"));
    FAIL() << "no error";
  } catch (const UnconvertibleValue& e) {
    EXPECT_STREQ(e.what(),
                 "Column \"ORDERED\": value \"25/02/2024\" is not a date or time of the format mm/dd/yyyy or of "
                 "another form read month first (mm/dd)");
  }
}

// An empty value converts to empty text under every format the parser offers as a choice, and
// under detect per record, which is checked on its own as well.
TEST(SqliteDateConversion, LeavesAnEmptyValueEmptyForEveryFormat) {
  ScopedLocaleFacts english(EnglishFacts());
  TSqliteDateFormatParser parser;
  for (const std::string& format : parser.GetFormatChoices())
    EXPECT_EQ(parser.ConvertValue("", format), "") << format;
  EXPECT_EQ(parser.ConvertValue("", "detect per record"), "");
}

// With no named format, each value is read by its own shape. Under English facts, numbers are
// month first whether split by slashes or dashes, a dotted date is day first, and 45000 is taken
// as a spreadsheet serial. The setting name matches in any case, as Detect Per Record shows.
TEST(SqliteDateConversion, DetectsPerRecordWhenAsked) {
  ScopedLocaleFacts english(EnglishFacts());
  TSqliteDateFormatParser parser;
  ExpectConversions(parser, {
      {"2020-01-02", "detect per record", "2020-01-02"},
      {"3/1/2020 2:05:00 PM", "detect per record", "2020-03-01 14:05:00"},
      {"45000", "detect per record", "2023-03-15"},
      // slashes and dashes alike in the regional order, month first
      {"02/04/2024", "detect per record", "2024-02-04"},
      {"02-04-2024", "detect per record", "2024-02-04"},
      {"15.03.24", "detect per record", "2024-03-15"},
  });
  ExpectFailures(parser, {{"hello", "detect per record"},
                          {"25/02/2024", "detect per record"},
                          {"13/02/2020 10:00:00", "Detect Per Record"},
                          // a day or month first, not a two-digit year first
                          {"17/07/15", "detect per record"},
                          {"31.02.15", "detect per record"}});
  {
    // The lambda copies English facts with only dayFirst set, and the block keeps these facts to
    // dayFirstParser, which is built after them. Then 02/04 reads as 2 April and 17/07/15 as 17
    // July 2015. In 99/12/31 the 99 can be no day, so it reads as 1999-12-31.
    ScopedLocaleFacts dayFirst([] {
      LocaleFacts facts = EnglishFacts();
      facts.dayFirst = true;
      return facts;
    }());
    TSqliteDateFormatParser dayFirstParser;
    ExpectConversions(dayFirstParser, {{"02/04/2024", "detect per record", "2024-04-02"},
                                       {"25/02/2024", "detect per record", "2024-02-25"},
                                       {"13/02/2020 10:00:00", "Detect Per Record", "2020-02-13 10:00:00"},
                                       {"17/07/15", "detect per record", "2015-07-17"},
                                       {"99/12/31", "detect per record", "1999-12-31"}});
  }
}

// PMx stands where the month word belongs and no hour is given, so nothing in the value reads as a
// month and it must fail.
TEST(SqliteDateConversion, FailsAValueThatSaysPmWithoutAnHour) {
  ScopedLocaleFacts english(EnglishFacts());
  TSqliteDateFormatParser parser;
  ExpectFailures(parser, {{"02 PMx 2020", "dd mon yyyy"}});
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
        {"2024-03-05", "Excel Date", "2024-03-05"},
    });
    ExpectFailures(parser, {{"abc", "Excel Date"}});
  }
  {
    // Under facts with a decimal comma, 0,75 is the fraction and 0.75 is refused; a whole number
    // needs no separator and reads as before.
    ScopedLocaleFacts comma(EnglishFactsWithDecimalComma());
    TSqliteDateFormatParser parser;
    ExpectConversions(parser, {
        {"0,75", "Excel Time", "18:00:00"},
        {"12,5", "Excel DateTime", "1900-01-11 12:00:00"},
        {"45000", "Excel Date", "2023-03-15"},
    });
    ExpectFailures(parser, {{"0.75", "Excel Time"}});
  }
}

TEST(SerialDateConversion, RefusesNumbersBeyondTheCalendar) {
  ScopedLocaleFacts english(EnglishFacts());
  TSqliteDateFormatParser parser;
  try {
    // 1e10 is read as a number in exponent form, ten billion days, far past year 9999, so the
    // failure names the calendar range rather than the text.
    parser.ConvertValue("1e10", "Excel Date");
    FAIL() << "no error";
  } catch (const UnconvertibleValue& e) {
    EXPECT_STREQ(e.what(),
                 "Value \"1e10\" is not a date and time: as a spreadsheet serial number it lies outside the years 1 "
                 "to 9999");
  }
}

// German facts add German abbreviations and full month names, and nachm. and vorm. as afternoon
// and morning, so 10 nachm. becomes 22. The English Jan still reads, and 12,5 uses the German
// decimal comma.
TEST(SqliteDateConversion, TranslatesGermanMonthNamesAndDayPeriods) {
  ScopedLocaleFacts german(GermanFacts());
  TSqliteDateFormatParser parser;
  ExpectConversions(parser, {
      {"02 Mär 2020", "dd mon yyyy", "2020-03-02"},
      {"02 März 2020", "dd mon yyyy", "2020-03-02"},
      {"02 Dezember 2020", "dd mon yyyy", "2020-12-02"},
      {"02-Okt-20", "dd-mon-yy", "2020-10-02"},
      {"02 Jan 2020", "dd mon yyyy", "2020-01-02"},
      {"10:00:00 nachm.", "hh24:mi:ss AM", "22:00:00"},
      {"10:00:00 vorm.", "hh24:mi:ss AM", "10:00:00"},
      {"12,5", "Excel DateTime", "1900-01-11 12:00:00"},
  });
}

// Under English facts, full month words of English, French, German, Spanish and Italian read in
// any case, as does the abbreviation déc. with its dot. A word that merely begins with a month
// name, such as Marsch or Juniper, is refused.
TEST(SqliteDateConversion, ReadsWholeMonthWordsOfFiveLanguages) {
  ScopedLocaleFacts english(EnglishFacts());
  TSqliteDateFormatParser parser;
  ExpectConversions(parser, {
      {"02 January 2020", "dd mon yyyy", "2020-01-02"},
      {"02 SEPTEMBER 2020", "dd mon yyyy", "2020-09-02"},
      {"June 02, 2020", "mon dd, yyyy", "2020-06-02"},
      {"05 mars 2024", "dd mon yyyy", "2024-03-05"},
      {"05 Juni 2024", "dd mon yyyy", "2024-06-05"},
      {"05 Januar 2024", "dd mon yyyy", "2024-01-05"},
      {"05 Mär 2024", "dd mon yyyy", "2024-03-05"},
      {"05 déc. 2024", "dd mon yyyy", "2024-12-05"},
      {"05 diciembre 2024", "dd mon yyyy", "2024-12-05"},
      {"05 gennaio 2024", "dd mon yyyy", "2024-01-05"},
      {"05-ago-24", "dd-mon-yy", "2024-08-05"},
  });
  ExpectFailures(parser, {{"05 Marsch 2024", "dd mon yyyy"}, {"05 Juniper 2024", "dd mon yyyy"}});
}

// The base parser returns date text untouched, even with its blanks or under detect per record,
// and only a serial-number format changes a value.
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
