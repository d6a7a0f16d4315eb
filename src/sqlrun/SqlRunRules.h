#pragma once
// The decisions of an SQL window's run that depend on the text alone: query or script,
// whether the result's records are counted, what an error of opening a query leads to,
// and where the statements of a script end.
#include <string>
#include <string_view>

namespace pentra {

// A text whose first word is "select" or "pragma" (ignoring case) opens as a query; any
// other text runs as a script.
enum class TSqlTextKind { Query, Script };
TSqlTextKind ClassifySqlText(std::string_view text);

// Whether the records of a query's result are counted: not for a pragma, nor for a text
// with " pivot" in it.
bool RecordCountAllowed(std::string_view text);

// What follows an error of opening a query.
enum class TQueryRetry {
  OpenAgain,     // "Invalid expression": once more, as it was
  WithoutCount,  // the record count failed: again without counting
  Fail           // shown in red
};
TQueryRetry QueryErrorRetry(std::string_view message, bool counting, bool openedAgain);

// True when the text holds nothing but blanks, comments and semicolons.
bool IsBlankSql(std::string_view text);

// The statement that counts the rows of a result: "select count(*) from (" + the statement
// without its trailing semicolons and comments + ")".
std::string CountSql(std::string_view statement);

}  // namespace pentra
