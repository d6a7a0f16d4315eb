/*
 * Checks that SetLocaleFacts replaces what GetLocaleFacts returns, and that facts read from the
 * POSIX locale fill each field probed here.
 */
#include <gtest/gtest.h>

#include "app/LocaleFacts.h"

namespace pentra {
namespace {

TEST(LocaleFactsTest, InstalledFactsReplaceTheMachinesOnes) {
  LocaleFacts german;
  german.decimalSeparator = ",";
  // Index 2 is the third short month name.
  german.shortMonthNames[2] = "Mrz";
  german.languageName = "Deutsch (Deutschland)";
  SetLocaleFacts(german);
  EXPECT_EQ(GetLocaleFacts().decimalSeparator, ",");
  EXPECT_EQ(GetLocaleFacts().shortMonthNames[2], "Mrz");
  // A default LocaleFacts, whose decimal separator is ".", is installed again so that later tests
  // see it.
  SetLocaleFacts(LocaleFacts{});
  EXPECT_EQ(GetLocaleFacts().decimalSeparator, ".");
}

TEST(LocaleFactsTest, PosixFactsAreNeverEmpty) {
  const LocaleFacts facts = ReadPosixLocaleFacts();
  EXPECT_FALSE(facts.decimalSeparator.empty());
  EXPECT_FALSE(facts.amWord.empty());
  EXPECT_FALSE(facts.languageName.empty());
  for (const auto& month : facts.shortMonthNames) EXPECT_FALSE(month.empty());
}

}  // namespace
}  // namespace pentra
