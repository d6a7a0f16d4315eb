#pragma once
// How a writer treats the destination table: the one name of the write mode in the program.
// The session file keeps it as "LoadType" 0..3, the destination page as its name.
#include <string_view>

namespace pentra {

enum class TWriteMode {
  Append,   // insert every row
  Replace,  // empty the table, then insert every row
  Update,   // update the rows whose key column equals the row's key value
  Upsert,   // insert or replace (the table's own key decides)
};

// "Append", "Replace", "Update" or "Upsert", ignoring case; any other text appends.
TWriteMode WriteModeOf(std::string_view loadType);

}  // namespace pentra
