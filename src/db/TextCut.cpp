/*
 * Cuts UTF-8 text to a count of code points and tests a suffix ignoring case.
 */
#include "db/TextCut.h"

#include "app/TextUtils.h"

namespace pentra {

std::string LeftChars(std::string_view text, size_t n) {
  size_t bytes = 0;
  for (size_t chars = 0; bytes < text.size(); ++bytes) {
    const bool startsCharacter = (static_cast<unsigned char>(text[bytes]) & 0xC0) != 0x80;
    // Bytes of the form 10xxxxxx continue a character, so the cut falls at lead byte n+1. For
    // example, n=1 on "é!" keeps two bytes.
    if (startsCharacter && chars++ == n) break;
  }
  return std::string(text.substr(0, bytes));
}

bool EndsWithText(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && SameText(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace pentra
