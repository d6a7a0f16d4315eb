#pragma once
// The texts an SQL window shows while and after a statement runs.
#include <cstdint>
#include <string>

namespace pentra {

inline constexpr const char* kExecutingText = "Executing...";
inline constexpr const char* kSetValueCaption = "Set Value";

// "Executing... " + total + " Affected", shown while a script runs.
std::string ExecutingText(int64_t total);
// total + " Affected"
std::string AffectedText(int64_t total);
// What a query that did not reach its grid gives instead of its affected rows:
// "Stopped after " + rows + " row(s) fetched" when Stop ended it, else rows + " row(s) fetched".
std::string FetchedText(int64_t rows, bool stopped);
// The elapsed time as seconds with up to three decimals, without trailing zeros.
std::string SecondsNumber(int64_t milliseconds);
// seconds + " seconds. " (the message panel's last line)
std::string SecondsLine(int64_t milliseconds);
// The status bar after a result opened: count + " record(s)  " when counted, then
// seconds + " second(s)".
std::string ResultStatusText(const int64_t* recordCount, int64_t milliseconds);
// "Enter value for " + double quote + name + double quote
std::string MacroPrompt(const std::string& name);
// What the message panel says when the prompt of a macro was cancelled: nothing runs.
std::string MacroCancelledText(const std::string& name);
// "Sql File " + double quote + file + double quote + " Saved"
std::string SqlFileSavedText(const std::string& file);

}  // namespace pentra
