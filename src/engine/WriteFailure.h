#pragma once
// The one message a run ends with when its destination fails: what the system said, what
// the writer was doing and where, and what the destination holds now.
//   "database or disk is full writing row 9501 of /data/o.db; 9000 rows committed,
//    rows 9001-9500 rolled back"
//   "File too large writing row 9121 of /data/o.sql; 9000 rows written, rows 9001-9121
//    not written"
#include <string>
#include <string_view>

namespace pentra {

// action names the step and ends with its preposition ("writing row 9501 of"); the rows
// after the kept ones, lostRows of them, were rolled back or not written.
std::string DatabaseFailureText(std::string_view message, std::string_view action, std::string_view database,
                                int committedRows, int lostRows);
std::string FileFailureText(std::string_view message, std::string_view action, std::string_view file,
                            int writtenRows, int lostRows);

// "row 5" or "rows 5-9".
std::string RowRange(int first, int last);

}  // namespace pentra
