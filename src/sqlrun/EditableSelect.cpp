/*
 * Decides whether a select is a plain one-table select and, if so, inserts the rowid key after its
 * column list. Tokens splits the text into words, single punctuation characters and quoted pieces,
 * skips comments and records each token's parenthesis depth. SelectWithRowId then checks only the
 * depth-0 tokens after the first depth-0 FROM, looking for anything that would make a result row
 * stand for more or less than one table row.
 */
#include "sqlrun/EditableSelect.h"

#include <vector>

#include "app/TextUtils.h"
#include "sqlrun/SqlRunRules.h"

namespace pentra {

namespace {

struct TToken {
  std::string text;  // lowercased for words
  // The positions index the original text, not the lowercased copy, so the insertion point can be
  // taken from them.
  size_t begin = 0;  // the token's position in the text
  size_t end = 0;    // the position after the token in the text
  // Depth lets the checks ignore anything inside parentheses, such as a function call or a
  // subquery in the column list.
  int depth = 0;     // the parenthesis depth it stands at
};

// Bytes from 0x80 up count as word characters, so a UTF-8 encoded name stays one token.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80; }

// The text's tokens outside comments; quoted names and strings are single tokens.
std::vector<TToken> Tokens(std::string_view text) {
  std::vector<TToken> tokens;
  int depth = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (static_cast<unsigned char>(c) <= ' ') {
      ++i;
      continue;
    }
    // An unclosed block comment runs to the end of the text. A line comment ends just after its
    // newline.
    if (text.compare(i, 2, "--") == 0 || text.compare(i, 2, "/*") == 0) {
      const bool line = text[i] == '-';
      const size_t end = text.find(line ? "\n" : "*/", i + 2);
      i = end == std::string_view::npos ? text.size() : end + (line ? 1 : 2);
      continue;
    }
    size_t end = i + 1;
    // A quoted piece ends at the next matching character, or at the end when unclosed. A doubled
    // quote such as 'it''s' splits into two quoted tokens, 'it' and 's', which the checks treat
    // alike.
    if (c == '\'' || c == '"' || c == '`' || c == '[') {
      const size_t close = text.find(c == '[' ? ']' : c, i + 1);
      end = close == std::string_view::npos ? text.size() : close + 1;
    } else if (IsWordChar(c)) {
      while (end < text.size() && IsWordChar(text[end])) ++end;
    }
    // ")" is lowered before it is stored and "(" raised after, so both parentheses of a pair stand
    // at the outer depth. In "count(x)" the "(" and ")" are at depth 0 and the x is at depth 1.
    if (c == ')') --depth;
    tokens.push_back({ToLowerAscii(text.substr(i, end - i)), i, end, depth});
    if (c == '(') ++depth;
    i = end;
  }
  return tokens;
}

bool IsOneOf(const std::string& word, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (word == w) return true;
  return false;
}

}  // namespace

std::optional<std::string> SelectWithRowId(std::string_view text, std::string_view key) {
  const std::vector<TToken> tokens = Tokens(text);
  // Four tokens is the least a select can have: select, a column, from and a table. DISTINCT or
  // ALL as the second token is refused, since DISTINCT merges rows.
  if (tokens.size() < 4 || tokens[0].text != "select" || IsOneOf(tokens[1].text, {"distinct", "all"})) return std::nullopt;
  size_t from = 0;
  for (size_t i = 1; i < tokens.size() && !from; ++i)
    if (tokens[i].depth == 0 && tokens[i].text == "from") from = i;
  // A FROM with nothing after it gives no table to edit.
  if (!from || from + 1 >= tokens.size()) return std::nullopt;
  bool ordering = false;  // after ORDER BY or LIMIT a comma separates terms, not tables
  for (size_t i = from + 1; i < tokens.size(); ++i) {
    const TToken& token = tokens[i];
    if (token.depth != 0) continue;
    if (IsOneOf(token.text, {"order", "limit"})) ordering = true;
    // Before ORDER BY or LIMIT, a depth-0 comma after FROM joins a second table.
    if (token.text == "," && !ordering) return std::nullopt;
    if (IsOneOf(token.text, {"join", "natural", "cross", "union", "intersect", "except", "group", "having",
                             "window", "values"}))
      return std::nullopt;
    // This catches "from (select ...)" at from + 1 and "from f(...)" at from + 2. A "(" further
    // on, as in "where x in (1, 2)", passes.
    if (token.text == "(" && i <= from + 2) return std::nullopt;  // a subquery or a table function
    if (token.text == ";" && !IsBlankSql(text.substr(token.end))) return std::nullopt;
  }
  // The key goes right after the last token before FROM. For example, "select a, b from t" becomes
  // "select a, b, rowid from t".
  const size_t columnsEnd = tokens[from - 1].end;
  return std::string(text.substr(0, columnsEnd)) + ", " + std::string(key) + std::string(text.substr(columnsEnd));
}

}  // namespace pentra
