#pragma once
// Cutting names to a number of characters (Unicode code points of UTF-8 text).
#include <string>
#include <string_view>

namespace pentra {

// The first n characters of the text (the whole text when it is shorter).
std::string LeftChars(std::string_view text, size_t n);
// True when the text ends with the suffix, ignoring case.
bool EndsWithText(std::string_view text, std::string_view suffix);

}  // namespace pentra
