#pragma once
// Whether a query's rows can be edited: a plain select from one table (no join, union,
// grouping or distinct, one statement) reads rows that each stand for one row of the table,
// so a changed value can be written back by the row's rowid.
#include <optional>
#include <string>
#include <string_view>

namespace pentra {

// The column that carries each row's rowid in front of the query's own columns.
inline constexpr const char* kRowIdColumn = "rowid";

// For such a select, the same select with the rowid as its first column; else nothing.
std::optional<std::string> SelectWithRowId(std::string_view text);

}  // namespace pentra
