/*
 * Small ASCII-only text helpers. Case folding changes only A to Z and a to z, leaving other bytes
 * (UTF-8 included) as they are. TNameHash folds letters the same way EqualsIgnoringCase does, so
 * names that are equal ignoring case hash alike, as a hashed container needs.
 */
#include "values/ValueText.h"

#include <algorithm>

namespace pentra {

std::string_view TrimView(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return text.substr(begin, end - begin);
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  auto found = std::search(text.begin(), text.end(), part.begin(), part.end(),
                           [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
  // std::search returns the start for an empty part, which is the end of an empty text. The
  // part.empty() test still counts an empty part as found.
  return part.empty() || found != text.end();
}

void AppendUpper(std::string& out, std::string_view text) {
  for (char c : text) out += AsciiUpper(c);
}

void AppendLower(std::string& out, std::string_view text) {
  for (char c : text) out += AsciiLower(c);
}

bool ReplaceFirst(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return false;
  size_t at = text.find(from);
  if (at == std::string::npos) return false;
  text.replace(at, from.size(), to);
  return true;
}

void ReplaceEveryChar(std::string& text, char from, std::string_view to) {
  if (text.find(from) == std::string::npos) return;
  std::string result;
  // Reserves room for one replacement only; the string grows further when needed.
  result.reserve(text.size() + to.size());
  for (char c : text) {
    if (c == from)
      result += to;
    else
      result += c;
  }
  text = std::move(result);
}

void RemoveEveryChar(std::string& text, char c) { std::erase(text, c); }

// For example, "ab""c"x becomes ab"c, and the text after the closing quote is dropped. With no
// closing quote the loop ends and the text is left unchanged.
void RemoveEnclosingQuotes(std::string& text, char quote) {
  if (text.empty() || text.front() != quote) return;
  std::string inner;
  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i] != quote) {
      inner += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == quote) {
      inner += quote;
      ++i;
    } else {
      text = std::move(inner);  // the closing quote ends the text
      return;
    }
  }
}

size_t TNameHash::operator()(std::string_view name) const {
  // The 64-bit FNV-1a offset basis and prime, applied to the lowered bytes.
  size_t hash = 14695981039346656037ull;
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(AsciiLower(c))) * 1099511628211ull;
  return hash;
}

}  // namespace pentra
