/*
 * Decides from the SQL text alone how a window's run goes on: query or script by the first word,
 * whether records are counted, which retry an error leads to, whether a tail holds no statement,
 * and the counting statement. One scanner of blanks and comments serves the blank test, the
 * leading skip and the count builder, so all three agree on what a comment is.
 */
#include "sqlrun/SqlRunRules.h"

#include <cctype>

#include "app/TextUtils.h"

namespace pentra {

namespace {

// A word matches only when the text ends right after it or the next character is neither letter
// nor digit: "selected" is not "select", but "select*" is.
bool StartsWithWord(std::string_view text, std::string_view word) {
  return StartsWithText(text, word) && (text.size() == word.size() || !std::isalnum(static_cast<unsigned char>(text[word.size()])));
}

// The position after the comment or blank at i, or i when there is none.
size_t SkipBlankOrComment(std::string_view text, size_t i) {
  // Callers keep i below the text's size. Any control character or space is one blank, taken a
  // character at a time.
  if (static_cast<unsigned char>(text[i]) <= ' ') return i + 1;
  if (text.compare(i, 2, "--") == 0) {
    const size_t end = text.find('\n', i);
    return end == std::string_view::npos ? text.size() : end + 1;
  }
  if (text.compare(i, 2, "/*") == 0) {
    const size_t end = text.find("*/", i + 2);
    return end == std::string_view::npos ? text.size() : end + 2;
  }
  return i;
}

// The text without its leading blanks and comments.
std::string_view SkipLeading(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const size_t next = SkipBlankOrComment(text, i);
    // No blank or comment at i ends the loop.
    if (next == i) break;
    i = next;
  }
  return text.substr(i);
}

}  // namespace

TSqlTextKind ClassifySqlText(std::string_view text) {
  // No comment is skipped here: the first word is read straight from the trimmed text.
  const std::string trimmed = Trim(text);
  return StartsWithWord(trimmed, "select") || StartsWithWord(trimmed, "pragma") ? TSqlTextKind::Query
                                                                                : TSqlTextKind::Script;
}

bool RecordCountAllowed(std::string_view text) {
  const std::string lower = ToLowerAscii(Trim(text));
  return !lower.starts_with("pragma") && lower.find(" pivot") == std::string::npos;
}

TQueryRetry QueryErrorRetry(std::string_view message, bool counting, bool openedAgain) {
  // The caller passes openedAgain once it has retried, so a second "Invalid expression" falls
  // through to the count test or to Fail.
  if (Trim(message) == "Invalid expression" && !openedAgain) return TQueryRetry::OpenAgain;
  if (counting && (message.starts_with("23") || message.starts_with("Cannot access field 'count(*)' as type Integer")))
    return TQueryRetry::WithoutCount;
  return TQueryRetry::Fail;
}

bool IsBlankSql(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    // Semicolons count as blank here, though SkipBlankOrComment does not skip them.
    if (text[i] == ';') {
      ++i;
      continue;
    }
    const size_t next = SkipBlankOrComment(text, i);
    if (next == i) return false;
    i = next;
  }
  return true;
}

std::string CountSql(std::string_view statement) {
  // Cut the tail from the last character that belongs to the statement itself.
  size_t end = 0;
  // end stays just past the last character that is not blank, comment or semicolon. Example:
  // "select 1; -- x" stops end at 8, so the count reads "select count(*) from (select 1)".
  for (size_t i = 0; i < statement.size();) {
    const size_t next = SkipBlankOrComment(statement, i);
    if (next != i || statement[i] == ';') {
      i = next != i ? next : i + 1;
      continue;
    }
    const char quote = statement[i];
    if (quote == '\'' || quote == '"' || quote == '`' || quote == '[') {
      const char close = quote == '[' ? ']' : quote;
      // A quoted string or name is jumped whole, so a "--" or ";" inside it counts as statement;
      // an unclosed quote runs to the end.
      const size_t found = statement.find(close, i + 1);
      i = found == std::string_view::npos ? statement.size() : found + 1;
    } else {
      ++i;
    }
    end = i;
  }
  return "select count(*) from (" + std::string(SkipLeading(statement.substr(0, end))) + ")";
}

}  // namespace pentra
