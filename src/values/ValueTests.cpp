#include "values/ValueTests.h"

#include "values/ValueText.h"

namespace pentra {

bool IsNullWord(std::string_view text) { return text == "null" || text == "(null)"; }

bool IsEmptyNumberText(std::string_view text) {
  std::string_view trimmed = TrimView(text);
  return trimmed.empty() || trimmed == "-" || trimmed == "--" || EqualsIgnoringCase(trimmed, "N/A");
}

}  // namespace pentra
