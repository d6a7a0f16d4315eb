/*
 * Formats parse messages printf-style and names their levels.
 */
#include "xml/XmlMessages.h"

#include <cstdio>

namespace pentra {

std::string FormatXmlMessage(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  // The first pass only measures. It uses a copy because a va_list cannot be read twice.
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // A formatting error, which gives a negative length, yields an empty text.
  std::string text(length > 0 ? length : 0, '\0');
  // The size + 1 leaves room for the terminating NUL that vsnprintf writes.
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
  va_end(args);
  return text;
}

std::string_view XmlMessageLevelName(TXmlMessageLevel level) {
  switch (level) {
    case TXmlMessageLevel::Info: return "info";
    case TXmlMessageLevel::Hint: return "hint";
    case TXmlMessageLevel::Warn: return "warn";
    case TXmlMessageLevel::Fail: return "fail";
  }
  // Reached only for a value outside the enum.
  return "";
}

}  // namespace pentra
