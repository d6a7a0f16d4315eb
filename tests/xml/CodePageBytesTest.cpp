// Every byte of every single-byte code page of the table against the published mappings
// (fixtures/code_page_bytes.txt, made by fixtures/make_code_page_fixtures.py).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "XmlTestSupport.h"
#include "app/Utf8.h"
#include "xml/CodePages.h"

namespace pentra {
namespace {

constexpr char32_t kUndefined = 0xFFFD;

struct TPublishedPage {
  std::string source;
  TUpperHalf upper;
};

// Code page -> the characters of its bytes 0x80 to 0xFF, U+FFFD where it defines none.
std::map<int, TPublishedPage> PublishedPages() {
  std::map<int, TPublishedPage> pages;
  std::ifstream in(xmltest::Fixture("code_page_bytes.txt"));
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int codePage = 0;
    TPublishedPage page;
    fields >> codePage >> page.source;
    for (char32_t& c : page.upper) {
      std::string cell;
      fields >> cell;
      c = cell == "-" ? kUndefined : static_cast<char32_t>(std::stoul(cell, nullptr, 16));
    }
    EXPECT_TRUE(fields && (fields >> std::ws).eof()) << "a line of 128 bytes: " << codePage;
    pages[codePage] = page;
  }
  return pages;
}

std::string Hex(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

TEST(CodePageBytes, EveryByteOfEverySingleBytePageIsItsPublishedCharacter) {
  const std::map<int, TPublishedPage> pages = PublishedPages();
  ASSERT_FALSE(pages.empty());
  std::string upperBytes;
  for (int b = 0x80; b <= 0xFF; ++b) upperBytes += static_cast<char>(b);
  for (const auto& [codePage, page] : pages) {
    SCOPED_TRACE("code page " + std::to_string(codePage) + " (" + page.source + ")");
    const TCodePageDecoder* decoder = CodePageDecoder(codePage);
    ASSERT_NE(decoder, nullptr);
    ASSERT_TRUE(decoder->IsSingleByte());
    // All 128 bytes in one run: each is its own character, none is held back or composed
    // with its neighbour.
    std::string text;
    decoder->Decode(upperBytes, text);
    size_t pos = 0;
    for (int b = 0x80; b <= 0xFF; ++b) {
      ASSERT_LT(pos, text.size()) << "ends before byte " << b;
      const char32_t decoded = NextCodePoint(text, pos);
      EXPECT_EQ(Hex(decoded), Hex(page.upper[b - 0x80])) << "byte 0x" << std::hex << b;
    }
    EXPECT_EQ(pos, text.size());
  }
}

TEST(CodePageBytes, EverySingleBytePageOfTheTableHasPublishedData) {
  const std::map<int, TPublishedPage> pages = PublishedPages();
  for (const TCodepageInfo& row : CodepageTable()) {
    const TCodePageDecoder* decoder = CodePageDecoder(row.codePage);
    if (decoder && decoder->IsSingleByte()) {
      EXPECT_TRUE(pages.count(row.codePage)) << row.name;
    }
  }
}

}  // namespace
}  // namespace pentra
