#include "sqlrun/DefinedValuesParser.h"

#include <algorithm>

#include "app/TextUtils.h"

namespace pentra {

namespace {

constexpr std::string_view kDefine = "DEFINE";

bool IsNameChar(char c, bool allowBar) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || c == '_' || (allowBar && c == '|');
}

size_t NameEnd(std::string_view text, size_t from, bool allowBar) {
  while (from < text.size() && IsNameChar(text[from], allowBar)) ++from;
  return from;
}

// A line that starts (after blanks) with the word DEFINE, in capitals as written.
bool IsDefineLine(std::string_view line) {
  const std::string trimmed = TrimLeft(line);
  if (!trimmed.starts_with(kDefine)) return false;
  return trimmed.size() == kDefine.size() || static_cast<unsigned char>(trimmed[kDefine.size()]) <= ' ';
}

// The position after the string literal, quoted name or comment that starts at i, or i
// when none starts there. An unterminated one runs to the end of the text.
size_t SkipQuotedOrComment(std::string_view text, size_t i) {
  const auto after = [text](size_t found, size_t length) { return found == std::string_view::npos ? text.size() : found + length; };
  const char c = text[i];
  if (c == '\'' || c == '"' || c == '`') return after(text.find(c, i + 1), 1);  // '' inside is two literals in a row
  if (c == '[') return after(text.find(']', i + 1), 1);
  if (text.compare(i, 2, "--") == 0) return after(text.find('\n', i + 2), 1);
  if (text.compare(i, 2, "/*") == 0) return after(text.find("*/", i + 2), 2);
  return i;
}

// Blank-separated words; double quotes group blanks into a word and are dropped.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  bool inWord = false;
  for (const char c : text) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && static_cast<unsigned char>(c) <= ' ') {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word.push_back(c);
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

// A single ampersand: neither part of "&&" nor followed by a name.
bool IsMacroAt(std::string_view text, size_t i) {
  return text[i] == '&' && (i == 0 || text[i - 1] != '&') && i + 1 < text.size() && IsNameChar(text[i + 1], false);
}

}  // namespace

void TDefinedValuesParser::ReadDefineLine(std::string_view line) {
  std::string text = Trim(line);
  while (text.find(" =") != std::string::npos) text = ReplaceAll(text, " =", "=");
  while (text.find("= ") != std::string::npos) text = ReplaceAll(text, "= ", "=");
  const std::vector<std::string> words = Words(text);
  for (size_t i = 1; i < words.size(); ++i) {
    const size_t equals = words[i].find('=');
    if (equals == std::string::npos || equals == 0) continue;
    values_.SetValue(std::string_view(words[i]).substr(0, equals), std::string_view(words[i]).substr(equals + 1));
  }
}

std::string TDefinedValuesParser::Substitute(std::string_view text) {
  values_ = TNameValueList();
  // DEFINE lines are read and dropped where a line starts in the SQL itself, not inside a
  // string literal, a quoted name or a comment.
  std::string kept;
  kept.reserve(text.size());
  bool lineStart = true;
  for (size_t i = 0; i < text.size();) {
    if (lineStart) {
      const size_t end = std::min(text.find('\n', i), text.size());
      if (IsDefineLine(text.substr(i, end - i))) {
        ReadDefineLine(text.substr(i, end - i));
        i = end + 1;
        continue;
      }
    }
    size_t next = SkipQuotedOrComment(text, i);
    if (next == i) next = i + 1;
    kept.append(text.substr(i, next - i));
    lineStart = kept.back() == '\n';
    i = next;
  }

  std::string result;
  result.reserve(kept.size());
  for (size_t i = 0; i < kept.size();) {
    if (kept.compare(i, 2, "&&") == 0) {
      const size_t end = NameEnd(kept, i + 2, true);
      const std::string_view name = std::string_view(kept).substr(i + 2, end - i - 2);
      if (!name.empty() && values_.Contains(name)) {
        result += values_.Value(name);
        i = end;
        continue;
      }
    }
    result.push_back(kept[i++]);
  }
  return result;
}

std::vector<std::string> TDefinedValuesParser::Macros(std::string_view text) {
  std::vector<std::string> names;
  for (size_t i = 0; i < text.size(); ++i) {
    if (const size_t skipped = SkipQuotedOrComment(text, i); skipped != i) {
      i = skipped - 1;
      continue;
    }
    if (!IsMacroAt(text, i)) continue;
    const size_t end = NameEnd(text, i + 1, false);
    std::string name(text.substr(i + 1, end - i - 1));
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    i = end - 1;
  }
  return names;
}

std::string TDefinedValuesParser::ReplaceMacros(std::string_view text, const std::map<std::string, std::string>& values) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (const size_t skipped = SkipQuotedOrComment(text, i); skipped != i) {
      result.append(text.substr(i, skipped - i));
      i = skipped;
    } else if (IsMacroAt(text, i)) {
      const size_t end = NameEnd(text, i + 1, false);
      const auto found = values.find(std::string(text.substr(i + 1, end - i - 1)));
      if (found != values.end()) result += found->second;
      i = end;
    } else {
      result.push_back(text[i++]);
    }
  }
  return result;
}

}  // namespace pentra
