// The SQL windows' DEFINE lines and "&" macros on arbitrary text, against a reference
// reading written here as a plain state machine:
// - the macros found are exactly the reference's (names after a single "&" in the SQL
//   itself, never inside a string literal, a quoted name or a comment);
// - giving every macro the value "&" + its name gives the text back unchanged;
// - a text without the word DEFINE comes out of the substitution unchanged.
// Any difference aborts; so does any crash or sanitizer report.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sqlrun/DefinedValuesParser.h"

namespace {

bool NameChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

std::vector<std::string> ReferenceMacros(std::string_view text) {
  enum class State { Sql, Single, Double, Backtick, Bracket, LineComment, BlockComment };
  State state = State::Sql;
  std::vector<std::string> names;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    switch (state) {
      case State::Sql:
        if (c == '\'') state = State::Single;
        else if (c == '"') state = State::Double;
        else if (c == '`') state = State::Backtick;
        else if (c == '[') state = State::Bracket;
        else if (c == '-' && next == '-') state = State::LineComment, ++i;
        else if (c == '/' && next == '*') state = State::BlockComment, ++i;
        else if (c == '&' && (i == 0 || text[i - 1] != '&') && NameChar(next)) {
          size_t end = i + 1;
          while (end < text.size() && NameChar(text[end])) ++end;
          std::string name(text.substr(i + 1, end - i - 1));
          bool seen = false;
          for (const std::string& n : names) seen = seen || n == name;
          if (!seen) names.push_back(name);
          i = end;
          continue;
        }
        break;
      case State::Single: if (c == '\'') state = State::Sql; break;
      case State::Double: if (c == '"') state = State::Sql; break;
      case State::Backtick: if (c == '`') state = State::Sql; break;
      case State::Bracket: if (c == ']') state = State::Sql; break;
      case State::LineComment: if (c == '\n') state = State::Sql; break;
      case State::BlockComment:
        if (c == '*' && next == '/') state = State::Sql, ++i;
        break;
    }
    ++i;
  }
  return names;
}

void Check(bool ok, const char* what, std::string_view text) {
  if (ok) return;
  std::fprintf(stderr, "%s for text of %zu bytes\n", what, text.size());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> macros = pentra::TDefinedValuesParser::Macros(text);
  Check(macros == ReferenceMacros(text), "the macros differ from the reference", text);

  std::map<std::string, std::string> same;
  for (const std::string& name : macros) same[name] = "&" + name;
  Check(pentra::TDefinedValuesParser::ReplaceMacros(text, same) == text, "replacing macros by themselves changed the text",
        text);

  pentra::TDefinedValuesParser parser;
  const std::string substituted = parser.Substitute(text);
  if (text.find("DEFINE") == std::string_view::npos)
    Check(substituted == text, "a text without DEFINE changed", text);
  // The substituted text is what runs: its macros are asked for the same way.
  (void)pentra::TDefinedValuesParser::Macros(substituted);
  return 0;
}
