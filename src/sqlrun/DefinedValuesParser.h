#pragma once
// Substitution in the text of an SQL window. A line "DEFINE name=value ..." gives values;
// every "&&name" that has a value is replaced by it. A name after a single "&" is a macro
// whose value the user gives when the text runs.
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

  // The names written after a single "&", each once, in the order of the text.
  static std::vector<std::string> Macros(std::string_view text);
  // Each "&name" of a macro replaced by its value (a macro without a value becomes empty).
  static std::string ReplaceMacros(std::string_view text, const std::map<std::string, std::string>& values);

private:
  void ReadDefineLine(std::string_view line);

  TNameValueList values_;
};

}  // namespace pentra
