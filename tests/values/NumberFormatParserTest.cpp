/*
 * Tests TNumberFormatParser::Read, which turns one text into a TNumberReading: the number written
 * with a full stop as its decimal mark, the mark the value showed by itself, whether it was
 * ambiguous, and how it was written (decimal, yes/no word or hexadecimal). The caller passes the
 * mark it assumes, and the parser's locale mark, taken when it is built, applies when Unknown is
 * passed. A text holding no number gives an empty result, while hexadecimal too wide for 64 bits
 * throws. IsNumberLiteral, a stricter SQL syntax check, is covered at the end.
 */
#include <gtest/gtest.h>

#include "TestLocales.h"
#include "values/NumberFormatParser.h"
#include "values/UnconvertibleValue.h"

namespace pentra {
namespace {

using enum TDecimalMark;

// Every value here tells its number by itself: the assumed mark changes nothing.
TEST(NumberFormatParser, ReadsAValueThatTellsItsNumberByItsOwnForm) {
  struct Case {
    const char* value;
    const char* number;
    TDecimalMark shown;
  };
  // shown is the mark proved by the value itself. In "2.750.000" the full stop repeats, so it must
  // be the thousands separator and the mark shown is Comma; "1,234,567" likewise shows FullStop.
  const Case cases[] = {
      {"5", "5", Unknown},
      {"007", "007", Unknown},
      {"+5", "5", Unknown},
      {"12.5", "12.5", FullStop},
      {"99.90", "99.90", FullStop},
      {"1,5", "1.5", Comma},
      {"0,125", "0.125", Comma},
      {"0.125", "0.125", FullStop},
      {"1234,567", "1234.567", Comma},
      {".5", "0.5", FullStop},
      {"1,234.56", "1234.56", FullStop},
      {"1.234,56", "1234.56", Comma},
      {"1,234,567", "1234567", FullStop},
      {"2.750.000", "2750000", Comma},
      {"1,234,567.5", "1234567.5", FullStop},
      {"1E5", "1E5", Unknown},
      {"2.5E-3", "2.5E-3", Unknown},
      {"-1.2e+10", "-1.2e+10", Unknown},
      {"12-", "-12", Unknown},
      {"12.50-", "-12.50", FullStop},
      {"0.5-", "-0.5", FullStop},
      {"(5.00)", "-5.00", FullStop},
      {"(12)", "-12", Unknown},
      {"$100", "100", Unknown},
      {"US$100", "100", Unknown},
      {"$1,234", "1234", Unknown},  // ambiguous, read here with the assumed full stop
      {"-$5", "-5", Unknown},
      {"($1,234.56)", "-1234.56", FullStop},
      {"NumberInt(7)", "7", Unknown},
      {"NumberLong(42)", "42", Unknown},
      {"NumberInt(7", "7", Unknown},
      {"'12.5'", "12.5", FullStop},
      {"\" 7 \"", "7", Unknown},
      {" 12345678901234567890 ", "12345678901234567890", Unknown},
  };
  const TNumberFormatParser parser(".");
  for (const Case& c : cases) {
    // FullStop is assumed for every case, so checking shown tests what the value itself proved,
    // not what was assumed.
    const auto reading = parser.Read(c.value, FullStop);
    ASSERT_TRUE(reading) << c.value;
    EXPECT_EQ(reading->number, c.number) << c.value;
    EXPECT_EQ(reading->shown, c.shown) << c.value;
    EXPECT_EQ(reading->writing, TNumberWriting::Decimal) << c.value;
  }
}

TEST(NumberFormatParser, ReadsYesNoWordsAndHexadecimalDigits) {
  struct Case {
    const char* value;
    const char* number;
    TNumberWriting writing;
  };
  // With Unknown assumed, an incomplete exponent such as "1E" or "E5" reads as hexadecimal (30 and
  // 229), unlike "1E5" above. Sixteen digits fill a signed 64-bit value, so "7FFFFFFFFFFFFFFF" is
  // the largest positive one.
  const Case cases[] = {
      {"true", "1", TNumberWriting::Word},  {" Yes ", "1", TNumberWriting::Word}, {"Y", "1", TNumberWriting::Word},
      {"on", "1", TNumberWriting::Word},    {"T", "1", TNumberWriting::Word},     {"\u662f", "1", TNumberWriting::Word},
      {"false", "0", TNumberWriting::Word}, {"No", "0", TNumberWriting::Word},    {"N", "0", TNumberWriting::Word},
      {"OFF", "0", TNumberWriting::Word},   {"F", "0", TNumberWriting::Word},     {"\u5426", "0", TNumberWriting::Word},
      {"ABC", "2748", TNumberWriting::Hex}, {"1A", "26", TNumberWriting::Hex},    {"FF", "255", TNumberWriting::Hex},
      {"1E", "30", TNumberWriting::Hex},    {"E5", "229", TNumberWriting::Hex},   {"0x1a", "26", TNumberWriting::Hex},
      {"0000000000000000A", "10", TNumberWriting::Hex},
      {"7FFFFFFFFFFFFFFF", "9223372036854775807", TNumberWriting::Hex},
      // sixteen digits from 8 on are negative
      {"FFFFFFFFFFFFFFFF", "-1", TNumberWriting::Hex},
  };
  const TNumberFormatParser parser(".");
  for (const Case& c : cases) {
    const auto reading = parser.Read(c.value, Unknown);
    ASSERT_TRUE(reading) << c.value;
    EXPECT_EQ(reading->number, c.number) << c.value;
    EXPECT_EQ(reading->writing, c.writing) << c.value;
  }
}

TEST(NumberFormatParser, FindsNoNumberInATextThatHoldsNone) {
  const TNumberFormatParser parser(".");
  // Each is refused by its shape: separators mixed or misplaced, two signs, a space between
  // digits, a lowercase currency prefix, an exponent or hex prefix without digits, an invalid hex
  // digit, or a lone mark.
  for (const char* value : {"", "abc", "12G", "1,2,3", "12,34.5", "1.234.5,6,7", "1,234.567,8", "(-5)", "-5-", "--5",
                            "$", "1 234", "12 (approx)", "us$100", "1e", "0x", "0xG1", "1,234E5", ",", "."}) {
    EXPECT_FALSE(parser.Read(value, FullStop)) << value;
  }
}

TEST(NumberFormatParser, RefusesHexadecimalBeyondSixtyFourBits) {
  const TNumberFormatParser parser(".");
  // Leading zeros are not counted ("0000000000000000A" reads as 10), but here eighteen significant
  // digits exceed 64 bits, so Read throws instead of returning empty.
  EXPECT_THROW(parser.Read("10000000000000000A", Unknown), UnconvertibleValue);
}

// "1,234" and "1.500" cannot tell thousands from a fraction: the assumed mark decides, the
// locale's when none is assumed.
TEST(NumberFormatParser, LeavesWhatAValueCannotTellToTheAssumedMark) {
  struct Case {
    const char* value;
    TDecimalMark assumed;
    const char* number;
  };
  // Each value has one separator followed by exactly three digits, so only the assumption decides:
  // "1.500" with Comma assumed gives 1500. shown stays Unknown because the value proved nothing.
  const Case cases[] = {
      {"1,234", FullStop, "1234"}, {"1,234", Comma, "1.234"},   {"1.500", FullStop, "1.500"},
      {"1.500", Comma, "1500"},    {"-1,234", Comma, "-1.234"}, {"1,234-", FullStop, "-1234"},
  };
  const TNumberFormatParser parser(".");
  for (const Case& c : cases) {
    const auto reading = parser.Read(c.value, c.assumed);
    ASSERT_TRUE(reading) << c.value;
    EXPECT_EQ(reading->number, c.number) << c.value;
    EXPECT_TRUE(reading->ambiguous) << c.value;
    EXPECT_EQ(reading->shown, Unknown) << c.value;
  }
  // With Unknown assumed, the mark given to the constructor decides the same text both ways.
  EXPECT_EQ(TNumberFormatParser(".").Read("1,234", Unknown)->number, "1234");
  EXPECT_EQ(TNumberFormatParser(",").Read("1,234", Unknown)->number, "1.234");
}

TEST(NumberFormatParser, TakesTheLocalesDecimalMarkWhenBuilt) {
  // The default constructor takes the mark from the installed locale facts, so the scoped facts
  // must exist before the parser is built.
  testing::ScopedLocaleFacts comma(testing::EnglishFactsWithDecimalComma());
  EXPECT_EQ(TNumberFormatParser().LocaleMark(), Comma);
}

TEST(NumberFormatParser, KnowsTheNumbersSqlReads) {
  // Only plain SQL literals pass: a comma, hex prefix, surrounding space, lone sign or dot, or an
  // exponent without digits is refused.
  for (const char* text : {"12", "-12", "+3.5", ".5", "5.", "1e-3", "2.5E+10"}) EXPECT_TRUE(IsNumberLiteral(text)) << text;
  for (const char* text : {"", "-", ".", "1e", "1,5", "0x1A", "1.2.3", " 1"}) EXPECT_FALSE(IsNumberLiteral(text)) << text;
}

}  // namespace
}  // namespace pentra
