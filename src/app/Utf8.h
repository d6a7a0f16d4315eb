#pragma once
// Walking UTF-8 text by code points and folding case by code point.
#include <cstddef>
#include <string>
#include <string_view>

namespace pentra {

// The code point starting at text[pos]; pos moves past it. A byte that starts no valid
// sequence is taken as one code point of its own (U+FFFD), so walking never stalls.
char32_t NextCodePoint(std::string_view text, size_t& pos);
void AppendUtf8(std::string& out, char32_t codePoint);
// UTF-16 bytes (without byte-order mark) as UTF-8; surrogate pairs are joined, a lone
// surrogate becomes U+FFFD and an odd trailing byte is dropped.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);
// Byte offset of the code point number n (0-based); text.size() when there are fewer.
size_t CodePointOffset(std::string_view text, size_t n);
// Simple case folding of one code point (Latin, Greek, Cyrillic, Armenian, Georgian,
// fullwidth and a few more alphabets).
char32_t FoldCodePoint(char32_t c);

}  // namespace pentra
