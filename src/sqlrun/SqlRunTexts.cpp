/*
 * Builds the status, message-panel and prompt texts of an SQL window from row counts, elapsed
 * milliseconds and names.
 */
#include "sqlrun/SqlRunTexts.h"

namespace pentra {

std::string ExecutingText(int64_t total) { return "Executing... " + std::to_string(total) + " Affected"; }

std::string AffectedText(int64_t total) { return std::to_string(total) + " Affected"; }

std::string FetchedText(int64_t rows, bool stopped) {
  const std::string fetched = std::to_string(rows) + " row(s) fetched";
  return stopped ? "Stopped after " + fetched : fetched;
}

std::string SecondsNumber(int64_t milliseconds) {
  std::string text = std::to_string(milliseconds / 1000);
  int64_t fraction = milliseconds % 1000;
  if (fraction == 0) return text;
  // Adding 1000 before dropping the first digit pads the fraction to three digits: 1050 ms gives
  // fraction 50, "1050" becomes "050", trimmed to "05", so "1.05".
  std::string digits = std::to_string(1000 + fraction).substr(1);
  while (digits.back() == '0') digits.pop_back();
  return text + "." + digits;
}

std::string SecondsLine(int64_t milliseconds) { return SecondsNumber(milliseconds) + " seconds. "; }

// A null count leaves the record part out, as the view shows before the records are counted.
std::string ResultStatusText(const int64_t* recordCount, int64_t milliseconds) {
  std::string text = recordCount ? std::to_string(*recordCount) + " record(s)  " : std::string();
  return text + SecondsNumber(milliseconds) + " second(s)";
}

std::string MacroPrompt(const std::string& name) { return "Enter value for \"" + name + "\""; }

std::string MacroCancelledText(const std::string& name) {
  return "Nothing was run: the value for \"" + name + "\" was not given.";
}

std::string SqlFileSavedText(const std::string& file) { return "Sql File \"" + file + "\" Saved"; }

}  // namespace pentra
