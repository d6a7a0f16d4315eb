#pragma once
// Substitution in the text of an SQL window. A line "DEFINE name=value ..." (DEFINE in
// capitals, the line starting in the SQL itself, not inside a string literal, a quoted name
// or a comment) gives values; every "&&name" that has a value is replaced by it, wherever
// it stands. A name after a single "&" in the SQL itself is a macro whose value the user
// gives when the text runs; an "&" inside a string literal ('AT&T'), a quoted name or a
// comment is text and stays as written.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "db/NameValueList.h"

namespace pentra {

class TDefinedValuesParser {
public:
  // Reads the DEFINE lines and returns the text without them, each "&&name" that has a
  // value replaced by that value (names ignore case; a name without a value stays as
  // written). A later definition of a name replaces the earlier one.
  std::string Substitute(std::string_view text);
  // The name=value entries of the last Substitute.
  const TNameValueList& Values() const { return values_; }

  // The names written after a single "&" outside string literals, quoted names and
  // comments, each once, in the order of the text.
  static std::vector<std::string> Macros(std::string_view text);
  // Each "&name" of a macro replaced by its value (a macro without a value becomes empty;
  // the window cancels the run rather than run a macro whose prompt was cancelled).
  static std::string ReplaceMacros(std::string_view text, const std::map<std::string, std::string>& values);

private:
  void ReadDefineLine(std::string_view line);

  TNameValueList values_;
};

}  // namespace pentra
