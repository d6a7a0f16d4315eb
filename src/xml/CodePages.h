#pragma once
// The code-page table that maps encoding names of XML declarations to Windows code page
// numbers, and the decoder of each code page.
#include <span>
#include <string_view>

#include "xml/CodePageDecoder.h"

namespace pentra {

struct TCodepageInfo {
  std::string_view name;
  int codePage;
};

constexpr int kCodePageUtf16LE = 1200;
constexpr int kCodePageUtf16BE = 1201;
constexpr int kCodePageUtf32LE = 12000;
constexpr int kCodePageUtf32BE = 12001;
constexpr int kCodePageUtf8 = 65001;

// The table in lookup order (first match wins).
std::span<const TCodepageInfo> CodepageTable();

// The first row of rows whose name matches name ignoring case; null when none does.
const TCodepageInfo* FindCodepage(std::span<const TCodepageInfo> rows, std::string_view name);

// The code page of an encoding name, ignoring case; 65001 for an empty or unknown name.
int CodePageOfEncoding(std::string_view name);

// The decoder of a Windows code page, built once: the page's table held in the program
// where the system converter lacks the page or converts it otherwise, else the system
// converter. Null when the page cannot be decoded here.
const TCodePageDecoder* CodePageDecoder(int codePage);

// The decoder of an encoding the system converter knows by that name (its own names and
// aliases, ignoring case), built once; null when it knows none.
const TCodePageDecoder* SystemDecoder(std::string_view name);

}  // namespace pentra
