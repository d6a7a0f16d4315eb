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

// A line that starts (after blanks) with the word DEFINE, in any case.
bool IsDefineLine(std::string_view line) {
  const std::string trimmed = TrimLeft(line);
  if (!StartsWithText(trimmed, kDefine)) return false;
  return trimmed.size() == kDefine.size() || static_cast<unsigned char>(trimmed[kDefine.size()]) <= ' ';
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
  std::string kept;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    const bool last = end == std::string_view::npos;
    if (last) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    if (IsDefineLine(line))
      ReadDefineLine(line);
    else
      kept.append(line).append(last ? "" : "\n");
    if (last) break;
    start = end + 1;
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
    if (IsMacroAt(text, i)) {
      const size_t end = NameEnd(text, i + 1, false);
      const auto found = values.find(std::string(text.substr(i + 1, end - i - 1)));
      if (found != values.end()) result += found->second;
      i = end;
      continue;
    }
    result.push_back(text[i++]);
  }
  return result;
}

}  // namespace pentra
