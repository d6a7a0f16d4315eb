#pragma once
// Whether a query's rows can be edited: a plain select from one table (no join, union,
// grouping or distinct, one statement) reads rows that each stand for one row of the table,
// so a changed value can be written back by the row's rowid. The rowid is read after the
// query's own columns, so that the query's columns keep their numbers (ORDER BY 2 sorts by
// the second column written).
#include <optional>
#include <string>
#include <string_view>

namespace pentra {

// The names SQLite knows the rowid by; a table may give any of them to a column of its own.
inline constexpr const char* kRowIdNames[] = {"rowid", "_rowid_", "oid"};

// For such a select, the same select with `key` (one of the rowid names) read after its
// own columns; else nothing.
std::optional<std::string> SelectWithRowId(std::string_view text, std::string_view key);

}  // namespace pentra
