// Generated number columns through the whole import, against a reading the test works out
// from how it wrote each value (it never parses a text): plain, thousands-grouped,
// decimal-comma, scientific, negative, trailing-minus, bracketed, dollar and hexadecimal
// values of both decimal conventions, mixed in random orders with a fixed seed. Every
// stored value must equal the reference reading, and a row fails exactly where the values
// of its column contradict each other.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <regex>

#include "TypedValueFixture.h"

namespace pentra::testing {
namespace {

enum class Mark { None, FullStop, Comma };

char MarkChar(Mark mark) { return mark == Mark::Comma ? ',' : '.'; }
char GroupChar(Mark mark) { return mark == Mark::Comma ? '.' : ','; }
Mark Other(Mark mark) { return mark == Mark::Comma ? Mark::FullStop : Mark::Comma; }

// A generated value: its text, the decimal number it means (as C's strtod reads it) and the
// decimal mark it shows by itself. A value that shows none because its one separator may
// group thousands or mark a fraction ("1,234", "1.500") has both meanings instead.
struct Generated {
  std::string text;
  std::string meaning;
  Mark shows = Mark::None;
  std::optional<std::string> asFraction;  // set for a value that cannot tell: `meaning` is then its thousands reading
  Mark separator = Mark::None;            // the mark its one separator is when it marks a fraction
};

class Generator {
public:
  explicit Generator(unsigned seed) : random_(seed) {}

  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

  // A value written with `mark` as its decimal mark, or now and then with the other one.
  Generated Next(Mark mark) {
    const bool hex = Pick(8) == 0;
    if (hex) return Hexadecimal();
    Generated value = Unsigned(Pick(6) == 0 ? Other(mark) : mark);
    switch (Pick(7)) {
      case 0: return Signed(std::move(value), "-", "", true);
      case 1: return Signed(std::move(value), "", "-", true);
      case 2: return Signed(std::move(value), "(", ")", true);
      case 3: return Signed(std::move(value), "$", "", false);
      case 4: return Signed(std::move(value), "US$", "", false);
      case 5: return Signed(std::move(value), "-$", "", true);
      default: return value;
    }
  }

private:
  std::string Digits(int count, bool leadingZero = true) {
    std::string digits;
    for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + (i == 0 && !leadingZero ? 1 + Pick(9) : Pick(10)));
    return digits;
  }

  static Generated Signed(Generated value, const std::string& before, const std::string& after, bool negative) {
    value.text = before + value.text + after;
    if (negative) {
      value.meaning = "-" + value.meaning;
      if (value.asFraction) value.asFraction = "-" + *value.asFraction;
    }
    return value;
  }

  // Whole digits grouped by thousands with the group character.
  static std::string Grouped(const std::string& whole, char group) {
    std::string text;
    for (size_t i = 0; i < whole.size(); ++i) {
      if (i > 0 && (whole.size() - i) % 3 == 0) text += group;
      text += whole[i];
    }
    return text;
  }

  // "1,234" or "1.500": one separator before three digits after one to three digits.
  static Generated CannotTell(const std::string& before, char separator, const std::string& after) {
    return {before + separator + after, before + after, Mark::None, before + "." + after,
            separator == ',' ? Mark::Comma : Mark::FullStop};
  }

  Generated Unsigned(Mark mark) {
    switch (Pick(4)) {
      case 0: {  // plain whole number
        const std::string whole = Digits(1 + Pick(7), false);
        return {whole, whole};
      }
      case 1: {  // a fraction: "0,125", "12.5", "1234,567"
        const std::string whole = Pick(4) == 0 ? "0" : Digits(1 + Pick(5), false);
        const std::string fraction = Digits(1 + Pick(4));
        if (fraction.size() == 3 && whole.size() <= 3 && whole != "0") return CannotTell(whole, MarkChar(mark), fraction);
        return {whole + MarkChar(mark) + fraction, whole + "." + fraction, mark};
      }
      case 2: {  // thousands-grouped, with or without a fraction
        const std::string whole = Digits(4 + Pick(6), false);
        const std::string text = Grouped(whole, GroupChar(mark));
        if (Pick(2) == 0) {
          const std::string fraction = Digits(1 + Pick(3));
          return {text + MarkChar(mark) + fraction, whole + "." + fraction, mark};
        }
        if (whole.size() > 6) return {text, whole, mark};  // two groups show the convention
        return CannotTell(whole.substr(0, whole.size() - 3), GroupChar(mark), whole.substr(whole.size() - 3));
      }
      default: {  // scientific, the same in both conventions
        const std::string mantissa = Digits(1, false) + (Pick(2) ? "." + Digits(1 + Pick(3)) : "");
        const std::string exponent = (Pick(2) ? "-" : Pick(2) ? "+" : "") + std::to_string(Pick(6));
        const std::string text = mantissa + (Pick(2) ? "E" : "e") + exponent;
        return {text, text};
      }
    }
  }

  // At least two hexadecimal digits, one of them a letter, that do not read as scientific.
  Generated Hexadecimal() {
    static const std::regex scientific("[0-9]+E[0-9]+");
    for (;;) {
      const unsigned long number = std::uniform_int_distribution<unsigned long>(16, 0xFFFFFFFFul)(random_);
      char text[32];
      std::snprintf(text, sizeof text, "%lX", number);
      if (std::string(text).find_first_of("ABCDEF") != std::string::npos && !std::regex_match(text, scientific))
        return {text, std::to_string(number)};
    }
  }

  std::mt19937 random_;
};

// The reading of a column by the rule: a value that shows its decimal mark settles the
// column's when none is settled (the first ten rows are seen before any row is written);
// a value that cannot tell takes the settled mark, or settles the locale's (a full stop
// here); a value whose mark contradicts the settled one fails. Answers per value the
// number as stored, or nothing for a failed row.
std::vector<std::optional<double>> ReferenceReading(const std::vector<Generated>& values) {
  Mark settled = Mark::None;
  for (size_t i = 0; i < values.size() && i < 10 && settled == Mark::None; ++i) settled = values[i].shows;
  std::vector<std::optional<double>> reading;
  for (const Generated& value : values) {
    if (value.shows != Mark::None && settled == Mark::None) settled = value.shows;
    if (value.shows != Mark::None && value.shows != settled) {
      reading.push_back(std::nullopt);
      continue;
    }
    if (value.asFraction && settled == Mark::None) settled = Mark::FullStop;
    const std::string& meaning = value.asFraction && settled == value.separator ? *value.asFraction : value.meaning;
    reading.push_back(std::strtod(meaning.c_str(), nullptr));
  }
  return reading;
}

class NumberDifferentialTest : public TypedValueFixture {};

TEST_F(NumberDifferentialTest, EveryStoredNumberIsTheReferenceReadingOrItsRowFailed) {
  Generator generator(20261213);
  int stored = 0;
  int failed = 0;
  for (int column = 0; column < 24; ++column) {
    const Mark convention = column % 2 == 0 ? Mark::FullStop : Mark::Comma;
    std::vector<Generated> values;
    std::vector<std::string> texts;
    for (int i = 0; i < 12 + generator.Pick(30); ++i) {
      values.push_back(generator.Next(convention));
      texts.push_back(values.back().text);
    }
    const std::vector<std::string> outcome = Import("REAL", texts);
    const std::vector<std::optional<double>> expected = ReferenceReading(values);
    for (size_t i = 0; i < values.size(); ++i) {
      const std::string where = "column " + std::to_string(column) + " value \"" + values[i].text + "\"";
      if (!expected[i]) {
        EXPECT_EQ(outcome[i], "failed") << where;
        ++failed;
        continue;
      }
      ASSERT_NE(outcome[i], "failed") << where;
      // every digit SQLite keeps, read back as the double it holds
      const std::vector<std::string> exact =
          Rows(LastDatabase(), "select typeof(V) || ' ' || printf('%!.20e', V) from t where ID = " + std::to_string(i + 1));
      ASSERT_EQ(exact.size(), 1u) << where;
      ASSERT_EQ(exact[0].substr(0, 5), "real ") << where;
      EXPECT_EQ(std::strtod(exact[0].c_str() + 5, nullptr), *expected[i]) << where << " stored as " << exact[0];
      ++stored;
    }
  }
  // the mix holds both outcomes in numbers
  EXPECT_GT(stored, 300);
  EXPECT_GT(failed, 10);
}

}  // namespace
}  // namespace pentra::testing
