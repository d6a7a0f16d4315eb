#pragma once
// Small text helpers of the value conversions: views in, no allocation where a view will do.
#include <cstddef>
#include <string>
#include <string_view>

namespace pentra {

// Without blanks and control characters (<= ' ') at both ends.
std::string_view TrimView(std::string_view text);

char AsciiLower(char c);
char AsciiUpper(char c);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool ContainsIgnoringCase(std::string_view text, std::string_view part);
void AppendUpper(std::string& out, std::string_view text);
void AppendLower(std::string& out, std::string_view text);

// Replaces the first occurrence; an empty `from` never occurs. True when replaced.
bool ReplaceFirst(std::string& text, std::string_view from, std::string_view to);
void ReplaceEveryChar(std::string& text, char from, std::string_view to);
void RemoveEveryChar(std::string& text, char c);

// Removes one pair of enclosing quote characters, a doubled quote inside becoming one. A
// text that does not begin with the quote, or has no closing quote, stays as it is.
void RemoveEnclosingQuotes(std::string& text, char quote);

// Hash and comparison of names ignoring (ASCII) letter case, for look-ups by view.
struct TNameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const;
};
struct TNameEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return EqualsIgnoringCase(a, b); }
};

}  // namespace pentra
