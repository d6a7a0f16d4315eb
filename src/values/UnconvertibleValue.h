#pragma once
// A value that cannot be converted to its column's form: a date that does not match the
// column's format or does not exist, a number that contradicts the column's evidence, a text
// in a number column. The converters raise it; the writer fails the row with it (the row goes
// to the bad-row file with this text), unless the session keeps such values as they are.
#include <string>
#include <string_view>

#include "app/Error.h"

namespace pentra {

class UnconvertibleValue : public Error {
public:
  // `expected` says what form the column wanted ("a date of the format dd/mm/yyyy",
  // "a number"); the column's name is added where the column is known.
  UnconvertibleValue(std::string_view value, std::string_view expected)
      : Error(Describe("", value, expected)), value_(value), expected_(expected) {}
  UnconvertibleValue(std::string_view column, std::string_view value, std::string_view expected)
      : Error(Describe(column, value, expected)), value_(value), expected_(expected) {}

  const std::string& Value() const { return value_; }
  const std::string& Expected() const { return expected_; }
  // The same failure, naming the column.
  UnconvertibleValue InColumn(std::string_view column) const { return {column, value_, expected_}; }

private:
  static std::string Describe(std::string_view column, std::string_view value, std::string_view expected) {
    std::string text = column.empty() ? std::string("Value \"") : "Column \"" + std::string(column) + "\": value \"";
    text += value;
    text += "\" is not ";
    text += expected;
    return text;
  }

  std::string value_;
  std::string expected_;
};

}  // namespace pentra
