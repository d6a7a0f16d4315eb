#pragma once
// The code-page table that maps encoding names of XML declarations to Windows code page
// numbers, and the conversion of code-page text to UTF-8 (through iconv).
#include <span>
#include <string>
#include <string_view>

namespace pentra {

struct TCodepageInfo {
  std::string_view name;
  int codePage;
};

constexpr int kCodePageUtf16LE = 1200;
constexpr int kCodePageUtf16BE = 1201;
constexpr int kCodePageUtf8 = 65001;

// The table in lookup order (first match wins).
std::span<const TCodepageInfo> CodepageTable();

// The code page of an encoding name, ignoring case; 65001 for an empty or unknown name.
int CodePageOfEncoding(std::string_view name);

// Converts text in a Windows code page to UTF-8. Single-byte pages pass bytes below 0x80
// unchanged and convert each other byte on its own; multi-byte and stateful pages are
// converted as a whole. Bytes the page does not map become U+FFFD. Returns false (and
// leaves out untouched) when the system cannot convert the code page.
bool ConvertCodePageToUtf8(std::string_view bytes, int codePage, std::string& out);

}  // namespace pentra
