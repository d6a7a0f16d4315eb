/*
 * Forwards date-format questions to whatever parser GetParser returns, which subclasses may
 * override; without a parser each answer is empty.
 */
#include "values/DateFormatMatcher.h"

#include "values/DateFormatParser.h"

namespace pentra {

std::string TDateFormatMatcher::MatchFormat(size_t column, const TSampleRows& rows) const {
  TDateFormatParser* parser = GetParser();
  return parser ? parser->DetectAutoFormat(rows, column) : std::string();
}

std::string TDateFormatMatcher::SuggestFormat(std::string_view fieldName, size_t column,
                                              const TSampleRows& rows) const {
  // The base matcher is never enabled, so only a subclass that enables it suggests anything.
  if (!IsEnabled() || !IsDateField(fieldName) || !GetParser()) return {};
  return MatchFormat(column, rows);
}

std::vector<std::string> TDateFormatMatcher::GetFormatChoices() const {
  TDateFormatParser* parser = GetParser();
  return parser ? parser->GetFormatChoices() : std::vector<std::string>();
}

}  // namespace pentra
