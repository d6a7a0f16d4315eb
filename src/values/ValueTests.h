#pragma once
// Tests for source texts that the writers bind as NULL.
#include <string_view>

namespace pentra {

// Exactly "null" or "(null)".
bool IsNullWord(std::string_view text);
// For integer and floating columns: empty, "-", "--" or "N/A" in any case (after trimming).
bool IsEmptyNumberText(std::string_view text);

}  // namespace pentra
