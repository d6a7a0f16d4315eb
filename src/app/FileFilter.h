#pragma once
// File filters are written as "description|patterns|description|patterns", patterns
// separated by ";" ("SQLite DB Files (*.db,*.db3,*.sqlite)|*.db;*.db3;*.sqlite"). File
// dialogs take one filter per entry with the patterns between parentheses, separated by
// blanks.
#include <string>
#include <string_view>
#include <vector>

namespace pentra {

// "SQLite DB Files (*.db *.db3 *.sqlite)": the description without a parenthesised pattern
// list of its own, then the entry's patterns.
std::vector<std::string> DialogFileFilters(std::string_view filter);

}  // namespace pentra
