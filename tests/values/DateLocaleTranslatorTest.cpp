/*
 * Checks that TDateLocaleTranslator turns month words and morning or afternoon words into values,
 * built from fixed LocaleFacts so that no result depends on the machine. MonthNumber gives 1 to 12
 * or nullopt and must match the whole word, in any letter case, accented capitals included.
 * IsAfternoon gives true, false or nullopt. The English facts still read German, French, Spanish
 * and Italian month names, while the German facts add their own regional words such as "Okt" and
 * "nachm.".
 */
#include <gtest/gtest.h>

#include "TestLocales.h"
#include "values/DateLocaleTranslator.h"

namespace pentra {
namespace {

TEST(DateLocaleTranslator, ReadsWholeMonthWordsOfFiveLanguagesAndTheRegionalOnes) {
  TDateLocaleTranslator english(testing::EnglishFacts());
  TDateLocaleTranslator german(testing::GermanFacts());
  // Holds a reference to a translator built above, so the cases must not outlive english and
  // german.
  struct Case {
    const TDateLocaleTranslator& translator;
    const char* word;
    std::optional<int> month;
  };
  const Case cases[] = {
      {english, "Mar", 3},        {english, "dec", 12},      {english, "DEC", 12},       {english, "January", 1},
      {english, "MAY", 5},        {english, "september", 9}, {english, "Sept.", 9},      {english, "März", 3},
      {english, "MÄRZ", 3},       {english, "Mär", 3},       {english, "Juni", 6},       {english, "Januar", 1},
      {english, "mars", 3},       {english, "déc.", 12},     {english, "DÉC", 12},       {english, "août", 8},
      {english, "févr.", 2},      {english, "diciembre", 12}, {english, "ene", 1},       {english, "gennaio", 1},
      {english, "giu", 6},        {english, "ottobre", 10},  {german, "Okt", 10},        {german, "Dezember", 12},
      // a word is a month only as a whole
      {english, "xyz", std::nullopt}, {english, "Marsch", std::nullopt}, {english, "Junio2", std::nullopt},
      {english, "", std::nullopt},    {english, "Ja", std::nullopt},     {english, ".", std::nullopt},
  };
  // The word is streamed on failure, since several cases expect the same month.
  for (const Case& c : cases) EXPECT_EQ(c.translator.MonthNumber(c.word), c.month) << c.word;
}

TEST(DateLocaleTranslator, ReadsTheWordsOfTheDaysHalves) {
  TDateLocaleTranslator german(testing::GermanFacts());
  EXPECT_EQ(german.IsAfternoon("PM"), true);
  EXPECT_EQ(german.IsAfternoon("p.m."), true);
  EXPECT_EQ(german.IsAfternoon("A.M."), false);
  EXPECT_EQ(german.IsAfternoon("am"), false);
  EXPECT_EQ(german.IsAfternoon("nachm."), true);
  EXPECT_EQ(german.IsAfternoon("VORM."), false);
  // A known word with extra letters, or a lone letter shared by both words, gives no answer rather
  // than a guess.
  EXPECT_EQ(german.IsAfternoon("PMx"), std::nullopt);
  EXPECT_EQ(german.IsAfternoon("M"), std::nullopt);
}

// An empty regional word must never match an empty input, yet blanking the first short month name
// leaves the built-in "Jan" readable as 1.
TEST(DateLocaleTranslator, IgnoresEmptyRegionalWords) {
  LocaleFacts facts;
  facts.amWord = "";
  facts.pmWord = "";
  facts.shortMonthNames[0] = "";
  TDateLocaleTranslator translator(facts);
  EXPECT_EQ(translator.IsAfternoon(""), std::nullopt);
  EXPECT_EQ(translator.MonthNumber(""), std::nullopt);
  EXPECT_EQ(translator.MonthNumber("Jan"), 1);
}

}  // namespace
}  // namespace pentra
