/*
 * Normalises a text and names the first format in table order whose pattern matches it.
 */
#include "values/DateFormatDetector.h"

#include <string>

#include "values/DateFormatNames.h"
#include "values/ValueText.h"

namespace pentra {

TDateFormatDetector::TDateFormatDetector() : table_(DateFormatTable()) {}

void TDateFormatDetector::Normalise(std::string_view value, std::string& out) {
  out.clear();
  AppendUpper(out, TrimView(value));
  RemoveEnclosingQuotes(out, '"');
  RemoveEnclosingQuotes(out, '\'');
}

std::string_view TDateFormatDetector::Detect(std::string_view value) const {
  // One buffer per thread, reused between calls, so concurrent Detect calls never share it.
  thread_local std::string normalised;
  Normalise(value, normalised);
  for (const TDateFormatEntry& entry : table_)
    if (entry.pattern.Matches(normalised)) return entry.name;
  return kCannotDetect;
}

}  // namespace pentra
