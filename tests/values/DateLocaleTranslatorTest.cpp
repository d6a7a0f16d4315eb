#include <gtest/gtest.h>

#include "TestLocales.h"
#include "values/DateLocaleTranslator.h"

namespace pentra {
namespace {

TEST(DateLocaleTranslator, TranslatesGermanWordsIntoEnglish) {
  TDateLocaleTranslator translator(testing::GermanFacts());
  EXPECT_TRUE(translator.HasLocalMonthName("02 Mär 2020"));
  EXPECT_FALSE(translator.HasLocalMonthName("02 mär 2020"));
  EXPECT_TRUE(translator.HasLocalAmPm("10:00 nachm."));
  EXPECT_FALSE(translator.HasLocalAmPm("10:00 PM"));

  std::string text = "02 Mär 2020, 03 Okt 2020";
  translator.TranslateMonthNames(text);
  EXPECT_EQ(text, "02 Mar 2020, 03 Oct 2020");
  text = "vorm. nachm. vorm.";
  translator.TranslateAmPm(text);
  EXPECT_EQ(text, "AM PM vorm.");
}

TEST(DateLocaleTranslator, ReadsMonthWordsAsNumbers) {
  TDateLocaleTranslator german(testing::GermanFacts());
  TDateLocaleTranslator english(testing::EnglishFacts());
  struct Case {
    const TDateLocaleTranslator& translator;
    const char* word;
    const char* number;
  };
  const Case cases[] = {
      {english, "Mar", "3"},       {english, "dec", "12"},     {english, "DEC", "12"},
      {english, "January", "1"},   {english, "MAY", "5"},      {english, "september", "9"},
      {english, "xyz", "xyz"},     {german, "Mär", "3"},       {german, "März", "3"},
      {german, "Dezember", "12"},  {german, "Mai", "5"},       {german, "Juni", "6"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.translator.MonthNameToNumber(c.word), c.number) << c.word;
}

TEST(DateLocaleTranslator, IgnoresEmptyLocalWords) {
  LocaleFacts facts;
  facts.amWord = "";
  facts.pmWord = "";
  TDateLocaleTranslator translator(facts);
  std::string text = "10:00";
  EXPECT_FALSE(translator.HasLocalAmPm(text));
  translator.TranslateAmPm(text);
  EXPECT_EQ(text, "10:00");
}

}  // namespace
}  // namespace pentra
