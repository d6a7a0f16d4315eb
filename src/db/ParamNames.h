#pragma once
// Bind-parameter names made from source field names, and the unique-suffix rule for
// generated parameter and column names.
#include <string>
#include <string_view>

namespace pentra {

inline constexpr size_t kParamNameMaxLength = 30;
inline constexpr size_t kParamNameSuffixLength = 4;

// "p_" + the field name cut before the first "/", line breaks removed, every other
// character that is not a letter, a digit or "_" turned into "_", cut to 28 characters,
// then "_0": "unit price" -> "p_unit_price_0", "a;b=c" -> "p_a_b_c_0".
std::string BuildParamName(std::string_view fieldName);

// The next candidate for a name that is already taken: the name cut to
// maxLength - suffixLength characters, "_" and a counter padded to suffixLength - 1
// digits. A name already carrying a counter at that place counts up in place.
std::string NextUniqueName(std::string_view name, size_t maxLength, size_t suffixLength);

}  // namespace pentra
