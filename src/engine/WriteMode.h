#pragma once
// How a writer treats the destination table, from the structure's import-mode text.
#include <string_view>

namespace pentra {

enum class TWriteMode {
  Append,   // insert every row
  Replace,  // empty the table, then insert every row
  Update,   // update the rows whose key column equals the row's key value
  Upsert,   // insert or replace (the table's own key decides)
};

// "Append", "Replace", "Update" or "Upsert", ignoring case; any other text appends.
TWriteMode WriteModeOf(std::string_view importMode);

}  // namespace pentra
