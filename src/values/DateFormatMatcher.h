#pragma once
// Suggests the date format of a destination field from the sample values of its source column.
#include <string>
#include <string_view>
#include <vector>

#include "values/DateFormatNames.h"

namespace pentra {

class TDateFormatParser;

class TDateFormatMatcher {
public:
  explicit TDateFormatMatcher(TDateFormatParser* parser = nullptr) : parser_(parser) {}
  virtual ~TDateFormatMatcher() = default;

  virtual TDateFormatParser* GetParser() const { return parser_; }
  // The parser's DetectAutoFormat of the column.
  virtual std::string MatchFormat(size_t column, const TSampleRows& rows) const;
  virtual bool IsEnabled() const { return false; }
  virtual bool IsDateField(std::string_view fieldName) const { return false; }

  // Empty when the matcher is not enabled, the field is no date field or there is no parser.
  std::string SuggestFormat(std::string_view fieldName, size_t column, const TSampleRows& rows) const;
  // The parser's format choices, or an empty list without parser.
  std::vector<std::string> GetFormatChoices() const;

private:
  TDateFormatParser* parser_;  // not owned
};

// What the table matcher needs of a destination table structure.
class TDateFieldTable {
public:
  virtual ~TDateFieldTable() = default;
  virtual TDateFormatParser* GetDateParser() const = 0;
  // The field's type in the structure is a date/time type.
  virtual bool IsDateTimeField(std::string_view fieldName) const = 0;
};

// The matcher of a table destination: enabled, and asking the table structure.
class TTableDateFormatMatcher : public TDateFormatMatcher {
public:
  explicit TTableDateFormatMatcher(const TDateFieldTable& table) : table_(table) {}

  TDateFormatParser* GetParser() const override { return table_.GetDateParser(); }
  bool IsEnabled() const override { return true; }
  bool IsDateField(std::string_view fieldName) const override {
    return table_.IsDateTimeField(fieldName);
  }

private:
  const TDateFieldTable& table_;
};

}  // namespace pentra
