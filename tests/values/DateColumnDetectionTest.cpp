/*
 * Tests how the SQLite date-format parser and the matchers built on it detect the format of a
 * sample column. The fixture holds English locale facts for each test. Each case passes sample
 * rows and a column index to the parser. The column call may answer a "Cannot Detect" form. The
 * automatic call always returns a usable format and falls back to a default. Other tests cover the
 * day-first regional order, rows of uneven length, the list of offered formats, a fake table where
 * only one field is a date, and creating the parser from its registered kind name.
 */
#include <gtest/gtest.h>

#include "TestLocales.h"
#include "app/RttiUtil.h"
#include "values/ValuesClasses.h"
#include "values/DateFormatMatcher.h"
#include "values/SqliteDateFormatParser.h"

namespace pentra {
namespace {

using testing::EnglishFacts;
using testing::ScopedLocaleFacts;

// Sample rows of two columns: the given texts in column 1, a constant in column 0.
TSampleRows Column1(std::initializer_list<const char*> texts) {
  TSampleRows rows;
  // The constant "x" gives every row two fields, so index 1 exists in each row.
  for (const char* text : texts) rows.push_back({"x", text});
  return rows;
}

class DateColumnDetection : public ::testing::Test {
protected:
  // These English facts last for the whole test, so parser_ reads dates that no sample settles as
  // month first.
  ScopedLocaleFacts english_{EnglishFacts()};
  TSqliteDateFormatParser parser_;
};

TEST_F(DateColumnDetection, TakesTheFormatThatReadsEverySampleElseTheLastOnes) {
  struct Case {
    TSampleRows rows;
    const char* column;
    const char* automatic;
  };
  // Example: in "13/02/2020" a first field of 13 can only be a day, so either row order gives
  // dd/mm/yyyy. "04/02" and "05/03" settle nothing, so the English month-first order is used.
  const Case cases[] = {
      {Column1({"01/02/2020", "13/02/2020"}), "dd/mm/yyyy", "dd/mm/yyyy"},
      {Column1({"13/02/2020", "01/02/2020"}), "dd/mm/yyyy", "dd/mm/yyyy"},
      {Column1({"25/02/2024", "04/02/2024", "05/03/2024"}), "dd/mm/yyyy", "dd/mm/yyyy"},
      // without proof, the regional order: month first
      {Column1({"04/02/2024", "05/03/2024"}), "mm/dd/yyyy", "mm/dd/yyyy"},
      // slashes and dashes follow one order
      {Column1({"02-04-2024", "25-12-2024"}), "dd-mm-yyyy", "dd-mm-yyyy"},
      {Column1({"02-04-2024"}), "mm-dd-yyyy", "mm-dd-yyyy"},
      {Column1({"04/02/2024 10:00:00", "12/31/2024 10:00:00"}), "mm/dd/yyyy hh24:mi:ss", "mm/dd/yyyy hh24:mi:ss"},
      // a column of periods reads 201012 as December 2010
      {Column1({"202401", "201012"}), "yyyymm", "yyyymm"},
      {Column1({"201012"}), "yymmdd", "yymmdd"},
      // no format reads every sample: the last one decides
      {Column1({"2020-01-02", "2020-01-03 10:00:00"}), "yyyy-mm-dd hh24:mi:ss", "yyyy-mm-dd hh24:mi:ss"},
      {Column1({"2020-01-02", ""}), "yyyy-mm-dd", "yyyy-mm-dd"},
      {Column1({"2020-01-02", "n/a"}), "Cannot Detect", "yyyy-mm-dd"},
      {Column1({"2020-01-02", "N/A", "hello"}), "Cannot Detect", "yyyy-mm-dd"},
      {Column1({"25/02/2024", "02/25/2024"}), "dd/mm/yyyy", "dd/mm/yyyy"},  // the first proof decides
      {Column1({"n/a", "", "N/A"}), "Cannot Detect", "yyyy-mm-dd hh24:mi:ss"},
      {Column1({"", ""}), "CANNOT DETECT", "yyyy-mm-dd hh24:mi:ss"},
      {Column1({"1", "2", "3"}), "Excel Date", "Excel Date"},
      {{}, "CANNOT DETECT", "yyyy-mm-dd hh24:mi:ss"},
  };
  // Both answers are checked for every case: the column-only result and the automatic one with its
  // fallback.
  for (const Case& c : cases) {
    EXPECT_EQ(parser_.DetectColumnFormat(c.rows, 1), c.column);
    EXPECT_EQ(parser_.DetectAutoFormat(c.rows, 1), c.automatic);
  }
}

TEST_F(DateColumnDetection, TakesTheRegionalOrderWhereNoSampleProvesOne) {
  LocaleFacts dayFirst = EnglishFacts();
  dayFirst.dayFirst = true;
  ScopedLocaleFacts regional(dayFirst);
  // This parser is built while the day-first facts are in scope, so the pair that settles nothing
  // reads day first.
  TSqliteDateFormatParser parser;
  EXPECT_EQ(parser.DetectAutoFormat(Column1({"04/02/2024", "05/03/2024"}), 1), "dd/mm/yyyy");
  // A second field of 13 cannot be a month, so the month-first order wins even under day-first
  // facts.
  EXPECT_EQ(parser.DetectAutoFormat(Column1({"04/02/2024", "05/13/2024"}), 1), "mm/dd/yyyy");
  // Under day-first facts, 04/02/2024 reads as 4 February.
  EXPECT_EQ(parser.ConvertValue("04/02/2024", "yyyy-mm-dd"), "2024-02-04");
}

TEST_F(DateColumnDetection, AnswersNothingUsableForAColumnBeyondTheFirstRow) {
  // The first row has only one field, so column 1 lies beyond it, even though the second row has
  // that column.
  TSampleRows rows = {{"2020-01-02"}, {"2020-01-02", "2020-01-02"}};
  EXPECT_EQ(parser_.DetectColumnFormat(rows, 1), "CANNOT DETECT");
  EXPECT_EQ(parser_.DetectAutoFormat(rows, 1), "yyyy-mm-dd hh24:mi:ss");
}

TEST_F(DateColumnDetection, SkipsRowsShorterThanTheFirst) {
  // The second row has fewer fields than the first and is skipped. Only "2020-01-02" decides.
  TSampleRows rows = {{"a", "2020-01-02"}, {"b"}};
  EXPECT_EQ(parser_.DetectColumnFormat(rows, 1), "yyyy-mm-dd");
}

TEST_F(DateColumnDetection, DetectsASingleValueOrFallsBackToTheDefault) {
  EXPECT_EQ(parser_.DetectValueFormat("2020-01-02"), "yyyy-mm-dd");
  EXPECT_EQ(parser_.DetectValueFormat("hello"), "Cannot Detect");
  EXPECT_EQ(parser_.DetectFormatOrDefault("2020-01-02"), "yyyy-mm-dd");
  EXPECT_EQ(parser_.DetectFormatOrDefault("hello"), "yyyy-mm-dd hh24:mi:ss");
}

TEST_F(DateColumnDetection, OffersAutoDetectThenEveryFormatInTableOrder) {
  const auto& choices = parser_.GetFormatChoices();
  // 96 choices are "Auto Detect" followed by 95 formats from the table.
  ASSERT_EQ(choices.size(), 96u);
  EXPECT_EQ(choices[0], "Auto Detect");
  EXPECT_EQ(choices[1], "dd/mon/yyyy:hh24:mi:ss TZR");
  EXPECT_EQ(choices[59], "ISODate");
  EXPECT_EQ(choices[95], "Excel DateTime");
}

// A table structure as the matcher sees it.
class FakeTable : public TDateFieldTable {
public:
  explicit FakeTable(TDateFormatParser* parser) : parser_(parser) {}
  TDateFormatParser* GetDateParser() const override { return parser_; }
  // CREATED is the only field this fake table treats as a date.
  bool IsDateTimeField(std::string_view field) const override { return field == "CREATED"; }

private:
  TDateFormatParser* parser_;
};

TEST_F(DateColumnDetection, TableMatcherSuggestsFormatsForDateFieldsOnly) {
  TSampleRows rows = Column1({"13/02/2020", "n/a"});
  FakeTable table(&parser_);
  TTableDateFormatMatcher matcher(table);
  EXPECT_EQ(matcher.SuggestFormat("CREATED", 1, rows), "dd/mm/yyyy");
  // Column 5 is beyond every row, so the default format is suggested.
  EXPECT_EQ(matcher.SuggestFormat("CREATED", 5, rows), "yyyy-mm-dd hh24:mi:ss");
  // NAME is not a date field, so nothing is suggested.
  EXPECT_EQ(matcher.SuggestFormat("NAME", 1, rows), "");
  EXPECT_EQ(matcher.GetFormatChoices().size(), 96u);

  // With no parser, the matcher suggests nothing and offers no choices.
  FakeTable withoutParser(nullptr);
  TTableDateFormatMatcher unequipped(withoutParser);
  EXPECT_EQ(unequipped.SuggestFormat("CREATED", 1, rows), "");
  EXPECT_TRUE(unequipped.GetFormatChoices().empty());
}

TEST_F(DateColumnDetection, BaseMatcherSuggestsNothing) {
  TDateFormatMatcher matcher(&parser_);
  TSampleRows rows = Column1({"2020-01-02"});
  EXPECT_EQ(matcher.SuggestFormat("CREATED", 1, rows), "");
  // The base matcher suggests nothing even for a date field, yet MatchFormat still detects the
  // column.
  EXPECT_EQ(matcher.MatchFormat(1, rows), "yyyy-mm-dd");
}

TEST_F(DateColumnDetection, SqliteParserIsCreatedByTheNameOfItsKind) {
  RegisterValuesClasses();
  // Creating by name works only after RegisterValuesClasses has run.
  auto parser = TRttiUtil::CreateAs<TDateFormatParser>(
      TRttiUtil::QualifiedClassName("SQLite", "DateFormatParser"));
  EXPECT_NE(dynamic_cast<TSqliteDateFormatParser*>(parser.get()), nullptr);
  // The two-digit year 20 becomes 2020.
  EXPECT_EQ(parser->ConvertValue("02.01.20", "dd.mm.yy"), "2020-01-02");
}

}  // namespace
}  // namespace pentra
