/*
 * Checks TDateFormatDetector's table of formats and its Detect method. kOneValuePerFormat holds
 * one value per table row in the same order, so its index doubles as the row. The table tests
 * compare names, counts and capture groups against it, pin a few pattern texts by 1-based row, and
 * check that each ordered format has a twin of the other order. The Detect tests expect each
 * sample to come back as its own format, and ambiguous or malformed texts to resolve by table
 * order or to Cannot Detect. They also expect one shared detector to give the same answers on four
 * threads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

#include "values/DateFormatDetector.h"
#include "values/DateFormatNames.h"

namespace pentra {
namespace {

// A text and the format name Detect must return for it; Cannot Detect marks a text that no format
// matches.
struct DetectCase {
  const char* value;
  const char* format;
};

// One value per format of the table, in table order: each is detected as its own format, so
// no format is hidden by an earlier one for these values.
const DetectCase kOneValuePerFormat[] = {
    {"02/Jan/2020:10:00:00 +0100", "dd/mon/yyyy:hh24:mi:ss TZR"},
    {"Jan 2 2020 10:00AM", "mon dd yyyy hh:miAM"},
    {"01/02/2020", "mm/dd/yyyy"},
    {"2020.01.02", "yyyy.mm.dd"},
    {"13/02/2020", "dd/mm/yyyy"},
    {"02.01.2020", "dd.mm.yyyy"},
    {"02-01-2020", "dd-mm-yyyy"},
    {"02 Jan 2020", "dd mon yyyy"},
    {"Jan 02, 2020", "mon dd, yyyy"},
    {"13:45:10", "hh24:mi:ss"},
    {"Jan 2 2020 10:00:00:123AM", "mon dd yyyy hh:mi:ss:fffAM"},
    {"12-31-2020", "mm-dd-yyyy"},
    {"2020/01/02", "yyyy/mm/dd"},
    {"20200102", "yyyymmdd"},
    {"20200102030405", "yyyymmddhh24miss"},
    {"02 Jan 2020 10:00:00:123", "dd mon yyyy hh24:mi:ss:fff"},
    {"10:00:00:123", "hh24:mi:ss:fff"},
    {"10:00:00 AM", "hh24:mi:ss AM"},
    {"2020-01-02 03:04:05", "yyyy-mm-dd hh24:mi:ss"},
    {"2020-01-02 03:04", "yyyy-mm-dd hh24:mi"},
    {"20200102 03:04:05", "yyyymmdd hh24:mi:ss"},
    {"2020-01-02 03:04:05.1", "yyyy-mm-dd hh24:mi:ss.f"},
    {"2020-01-02 03:04:05.12", "yyyy-mm-dd hh24:mi:ss.ff"},
    {"2020-01-02 03:04:05.123", "yyyy-mm-dd hh24:mi:ss.fff"},
    {"2020-01-02T03:04:05.123", "yyyy-mm-ddThh24:mi:ss.fff"},
    {"2020.01.02 03:04:05.123", "yyyy.mm.dd hh24:mi:ss.fff"},
    {"2020 01 02 03:04:05", "yyyy mm dd hh24:mi:ss"},
    {"01/02/85", "mm/dd/yy"},
    {"31.12.99", "dd.mm.yy"},
    {"99.12.31", "yy.mm.dd"},
    {"13/02/20", "dd/mm/yy"},
    {"02-01-20", "dd-mm-yy"},
    {"02 Jan 20", "dd mon yy"},
    {"Jan 02, 20", "mon dd, yy"},
    {"12-31-20", "mm-dd-yy"},
    {"99/12/31", "yy/mm/dd"},
    {"200102", "yymmdd"},
    {"202012", "yyyymm"},
    {"2020-01", "yyyy-mm"},
    {"01/02/20 10:00:00 PM", "mm/dd/yy hh:mi:ss AM"},
    {"2020-01-02", "yyyy-mm-dd"},
    {"01/02/2020 10:00:00", "dd/mm/yyyy hh24:mi:ss"},
    {"01.02.2020 10.00.00", "mm.dd.yyyy hh24.mi.ss"},
    {"2020/01/02 10:00", "yyyy/mm/dd hh24:mi"},
    {"02/01/2020 10:00", "dd/mm/yyyy hh24:mi"},
    {"01-Jan-20", "dd-mon-yy"},
    {"2020/01/02 AM 10:00:00", "yyyy/mm/dd AM hh:mi:ss"},
    {"2020-01-02 AM 10:00:00", "yyyy-mm-dd AM hh:mi:ss"},
    {"2020-01-02-03.04.05.123456", "yyyy-mm-dd-hh24.mi.ss.ffffff"},
    {"2020-01-02 03:04:05.123456", "yyyy-mm-dd hh24:mi:ss.ffffff"},
    {"2020-01-02 03:04:05.1234567", "yyyy-mm-dd hh24:mi:ss.fffffff"},
    {"2020-01-02 03:04:05.123456789", "yyyy-mm-dd hh24:mi:ss.fffffffff"},
    {"2020-01-02 03:04:05.1234567 +01:00", "yyyy-mm-dd hh24:mi:ss.fffffff TZR"},
    {"2020-01-02 03:04:05.123456+01:00", "yyyy-mm-dd hh24:mi:ss.ffffffTZR"},
    {"Thu, 02 Jan 2020", "dy, dd mon yyyy"},
    {"Mon, 02 Jan 2020 10:00:00 +0100", "dy, dd mon yyyy hh24:mi:ss TZR"},
    {"Thu Jan 02 2020 10:00:00 GMT+0100", "dy mon dd yyyy hh24:mi:ss GMTTZR"},
    {"Thu Jan 02 10:00:00 +0100 2020", "dy mon dd hh24:mi:ss TZR yyyy"},
    {"ISODate(\"2020-01-02T03:04:05Z\")", "ISODate"},
    {"2020-01-02 03:04:05+01:00", "yyyy-mm-dd hh24:mi:ssTZR"},
    {"2020-01-02 03:04:05Z", "yyyy-mm-dd hh24:mi:ssZ"},
    {"2020-01-02T03:04:05Z", "yyyy-mm-ddThh24:mi:ssZ"},
    {"2020-01-02T03:04:05.123Z", "yyyy-mm-ddThh24:mi:ss.fffZ"},
    {"2020-01-02T03:04:05.123456Z", "yyyy-mm-ddThh24:mi:ss.ffffffZ"},
    {"2020-01-02T03:04:05.123456", "yyyy-mm-ddThh24:mi:ss.ffffff"},
    {"2020-01-02T03:04:05", "yyyy-mm-ddThh24:mi:ss"},
    {"2020-01-02T03:04:05+01:00", "yyyy-mm-ddThh24:mi:ssTZR"},
    {"2020-01-02T03:04:05.123+01:00", "yyyy-mm-ddThh24:mi:ss.fffTZR"},
    {"02.01.2020.", "dd.mm.yyyy."},
    {"02.01.2020. 10:00:00", "dd.mm.yyyy. hh24:mi:ss"},
    {"02.01.2020 10:00:00", "dd.mm.yyyy hh24:mi:ss"},
    {"2020/01/02 10:00:00", "yyyy/mm/dd hh24:mi:ss"},
    {"01/02/20 10:00:00", "mm/dd/yy hh24:mi:ss"},
    {"20-01-02 10:00", "dd-mm-yy hh24:mi"},
    {"3/1/2020 2:05:00 PM", "mm/dd/yyyy hh:mi:ss AM"},
    {"13/01/2020 2:05:00 PM", "dd/mm/yyyy hh:mi:ss AM"},
    {"01/02/20 10:00 PM", "mm/dd/yy hh:mi AM"},
    {"02/01/2020 10.00", "dd/mm/yyyy hh24.mi"},
    {"2020_01_02_10:00:00", "yyyy_mm_dd_hh24:mi:ss"},
    {"2020_01_02 10:00:00", "yyyy_mm_dd hh24:mi:ss"},
    {"2020_01_02 10_00_00", "yyyy_mm_dd hh24_mi_ss"},
    {"2020:01:02", "yyyy:mm:dd"},
    {"2020:01:02 10:00:00", "yyyy:mm:dd hh24:mi:ss"},
    {"2020:01:02 10:00:00+01:00", "yyyy:mm:dd hh24:mi:ssTZR"},
    {"2020-01-02 10:00:00 UTC", "yyyy-mm-dd hh24:mi:ss UTC"},
    {"13/01/20 10:00:00 PM", "dd/mm/yy hh:mi:ss AM"},
    {"12/31/2020 10:00:00", "mm/dd/yyyy hh24:mi:ss"},
    {"12/31/2020 10:00", "mm/dd/yyyy hh24:mi"},
    {"13/01/20 10:00:00", "dd/mm/yy hh24:mi:ss"},
    {"13/01/20 10:00 PM", "dd/mm/yy hh:mi AM"},
    {"12/31/2020 10.00", "mm/dd/yyyy hh24.mi"},
    {"2:05 p.m.", "hh:mi AM"},
    {"0.75", "Excel Time"},
    {"45000", "Excel Date"},
    {"12.5", "Excel DateTime"},
};

// The size assertion comes first so the loop cannot index past either array. Each reading pattern
// must capture exactly as many groups as its reading lists parts, one group per part. The set of
// names must be as large as the table, so no name appears twice.
TEST(DateFormatTable, HoldsItsFormatsInTrialOrder) {
  TDateFormatDetector detector;
  auto formats = detector.Formats();
  ASSERT_EQ(formats.size(), std::size(kOneValuePerFormat));
  std::set<std::string> names;
  for (size_t i = 0; i < formats.size(); ++i) {
    EXPECT_EQ(formats[i].name, kOneValuePerFormat[i].format) << "row " << i + 1;
    EXPECT_EQ(formats[i].reading.parts.size(), static_cast<size_t>(formats[i].reading.pattern.CaptureCount()))
        << formats[i].name;
    names.insert(formats[i].name);
  }
  EXPECT_EQ(names.size(), formats.size());
}

TEST(DateFormatTable, PatternsAreWrittenAsListed) {
  auto formats = TDateFormatDetector().Formats();
  // Rows are counted from 1, as in the messages of the test above: row 3 is mm/dd/yyyy, 14
  // yyyymmdd, 59 ISODate, 60 yyyy-mm-dd hh24:mi:ssTZR and 95 Excel DateTime.
  auto pattern = [&](size_t row) { return formats[row - 1].pattern.Text(); };
  EXPECT_EQ(pattern(3), R"(^(1[0-2]|0?[0-9])/([1|2][0-9]|3[0-1]|0?[0-9])/(\d{4})$)");
  // The leading 19 or 20 is why 21001231 matches no eight-digit format.
  EXPECT_EQ(pattern(14), R"(^(19|20)(\d{2})(1[0-2]|0[0-9])([1|2][0-9]|3[0-1]|0[0-9])$)");
  EXPECT_EQ(pattern(59), "^ISODATE");
  // The offset group takes two hour digits and optional minutes with or without a colon, so +01,
  // +0100 and +01:00 all match.
  EXPECT_EQ(pattern(60),
            R"(^(\d{4})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):)"
            R"(([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])([+-]\d{2}(?::?\d{2})?)$)");
  EXPECT_EQ(pattern(26).substr(0, 12), R"(^(\d{4}).(1[)");
  // Excel DateTime needs a dot after at most five whole digits. The loop after it checks that the
  // four fraction formats, named with 1, 2, 3 and 9 f, each read any 1 to 9 fraction digits, even
  // though each is detected by its own listed pattern.
  EXPECT_EQ(pattern(95), R"(^(\d{1,5})\.(\d*)$)");
  // values are read with fractions of 1 to 9 digits
  for (size_t row : {22, 23, 24, 52})
    EXPECT_TRUE(formats[row - 1].reading.pattern.Text().ends_with(R"(\.(\d{1,9})$)")) << formats[row - 1].name;
}

// Every format whose day and month trade places has a twin of the other order, so that a
// column of either order has a name.
TEST(DateFormatTable, GivesEveryDayMonthOrderItsTwin) {
  // twinName swaps the two letters of the first dd with those of the first mm, so dd/mm/yyyy
  // becomes mm/dd/yyyy. It needs both pairs in the name, so every entry whose order is not None
  // must contain dd and mm.
  auto formats = TDateFormatDetector().Formats();
  auto twinName = [](std::string name) {
    const size_t day = name.find("dd"), month = name.find("mm");
    std::swap(name[day], name[month]);
    std::swap(name[day + 1], name[month + 1]);
    return name;
  };
  for (const TDateFormatEntry& format : formats) {
    if (format.order == TDayMonthOrder::None) continue;
    const std::string twin = twinName(format.name);
    // The twin is found by name and must carry an order different from this one, so the pair
    // covers both day first and month first.
    const auto found = std::find_if(formats.begin(), formats.end(), [&](const TDateFormatEntry& f) { return f.name == twin; });
    ASSERT_NE(found, formats.end()) << format.name;
    EXPECT_NE(found->order, format.order) << format.name;
    EXPECT_NE(found->order, TDayMonthOrder::None) << format.name;
  }
}

TEST(DateFormatDetector, DetectsOneValueOfEveryFormat) {
  TDateFormatDetector detector;
  for (const auto& c : kOneValuePerFormat) EXPECT_EQ(detector.Detect(c.value), c.format) << c.value;
}

TEST(DateFormatDetector, ResolvesAmbiguousAndSpecialTexts) {
  // Traced outcomes: 01/02/2020 fits both orders, and row 3, month first, wins over row 5.
  // 02.01.20 is day first because dd.mm.yy precedes yy.mm.dd, while 99.01.02 has no day 99 and
  // falls to yy.mm.dd. 202013 gives month 20 or 13 and 123456 gives month 34 or 56, so both fail,
  // while five digits pass as a serial.
  const DetectCase cases[] = {
      // the earlier pattern wins
      {"01/02/2020", "mm/dd/yyyy"},
      {"13/02/2020", "dd/mm/yyyy"},
      {"02.01.20", "dd.mm.yy"},  // with dots the day comes first
      {"99.01.02", "yy.mm.dd"},
      {"19991231", "yyyymmdd"},
      {"21001231", "Cannot Detect"},  // not 19 or 20 in front, too short for a time
      {"200102", "yymmdd"},
      {"202013", "Cannot Detect"},
      {"1", "Excel Date"},
      {"12345", "Excel Date"},
      {"123456", "Cannot Detect"},
      {"0.5", "Excel Time"},
      {"12.5", "Excel DateTime"},
      // the 24-hour clock reaches 24, the day 31, the month 12
      {"24:00:00", "hh24:mi:ss"},
      {"25:00:00", "Cannot Detect"},
      {"32/01/2020", "Cannot Detect"},
      {"2020-13-01", "Cannot Detect"},
      // quotes, blanks and letter case
      {"  2020-01-02  ", "yyyy-mm-dd"},
      {"\"2020-01-02\"", "yyyy-mm-dd"},
      {"'2020-01-02'", "yyyy-mm-dd"},
      {" \"'2020-01-02'\" ", "yyyy-mm-dd"},
      {"\"2020-01-02", "Cannot Detect"},
      {"2020-01-02t03:04:05z", "yyyy-mm-ddThh24:mi:ssZ"},
      {"jan 02, 2020", "mon dd, yyyy"},
      {"isodate(x)", "ISODate"},
      {"ISODATE", "ISODate"},
      // the listed class takes a vertical bar as a day digit
      {"01/|5/2020", "mm/dd/yyyy"},
      // an offset has its sign: digits after a fraction are no offset
      {"2020-01-02 03:04:05|01:00", "Cannot Detect"},
      {"2020-01-02T03:04:05.1234", "Cannot Detect"},
      {"2020-01-02 03:04:05.12345678", "Cannot Detect"},
      // nothing usable
      {"", "Cannot Detect"},
      {"N/A", "Cannot Detect"},
      {"hello", "Cannot Detect"},
      {"2020-01-02 x", "Cannot Detect"},
  };
  TDateFormatDetector detector;
  for (const auto& c : cases) EXPECT_EQ(detector.Detect(c.value), c.format) << c.value;
}

// One detector is shared by four threads, each running every sample 50 times. Each thread counts
// into its own element, with t captured by value, so no counter is written by two threads. The
// counts are read only after every thread has joined.
TEST(DateFormatDetector, GivesTheSameAnswersOnSeveralThreads) {
  TDateFormatDetector detector;
  std::vector<std::thread> threads;
  std::vector<int> mismatches(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 50; ++round)
        for (const auto& c : kOneValuePerFormat)
          if (detector.Detect(c.value) != c.format) ++mismatches[t];
    });
  }
  for (auto& thread : threads) thread.join();
  for (int count : mismatches) EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace pentra
