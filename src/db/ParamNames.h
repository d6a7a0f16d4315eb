#pragma once
// Bind-parameter names made from source field names, and the unique-suffix rule for
// generated parameter and column names.
#include <string>
#include <string_view>

namespace pentra {

inline constexpr size_t kParamNameMaxLength = 30;
inline constexpr size_t kParamNameSuffixLength = 4;

// "p_" + the field name with blanks and punctuation turned into "_", line breaks removed,
// cut before the first "/" and to 28 characters, then "_0": "unit price" -> "p_unit_price_0".
std::string BuildParamName(std::string_view fieldName);

// The next candidate for a name that is already taken: the name cut to
// maxLength - suffixLength characters, "_" and a counter padded to suffixLength - 1
// digits. A name already carrying a counter at that place counts up in place.
std::string NextUniqueName(std::string_view name, size_t maxLength, size_t suffixLength);

}  // namespace pentra
