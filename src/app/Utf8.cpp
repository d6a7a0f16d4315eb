/*
 * Decodes and encodes UTF-8 a code point at a time, converts UTF-16 bytes to UTF-8 and folds the
 * case of one code point. NextCodePoint is the single decoder, and CodePointOffset walks with it;
 * Utf16ToUtf8 writes its output through AppendUtf8. FoldCodePoint searches three constant tables
 * in a fixed order.
 */
#include "app/Utf8.h"

namespace pentra {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// Needs pos < text.size(), as text[pos] is read unchecked. The lead byte sets the length and the
// first payload bits; each continuation byte shifts in six more. Example: 0xC3 0xA9 gives length 2
// and value 0x03, then (0x03 << 6) | 0x29 = 0xE9, and pos moves by 2.
char32_t NextCodePoint(std::string_view text, size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  size_t length = 0;
  char32_t value = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
  }
  // An unknown lead byte, or a sequence cut off by the end of text, costs one byte, so the walk
  // always advances.
  if (length == 0 || pos + length > text.size()) {
    ++pos;
    return kReplacement;
  }
  for (size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuation(byte)) {
      // Only the lead byte is skipped; the byte that broke the sequence is read again as a lead on
      // the next call.
      ++pos;
      return kReplacement;
    }
    value = (value << 6) | (byte & 0x3F);
  }
  pos += length;
  return value;
}

// Inverse of NextCodePoint: 0xE9 (below 0x800) becomes 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

size_t CodePointOffset(std::string_view text, size_t n) {
  size_t pos = 0;
  // An invalid byte counts as one code point, as NextCodePoint takes it; when n runs past the end
  // the loop stops at text.size().
  for (size_t i = 0; i < n && pos < text.size(); ++i) NextCodePoint(text, pos);
  return pos;
}

namespace {

// Ranges whose capitals fold by a fixed offset.
struct OffsetRange {
  char32_t first, last;
  int offset;
};
constexpr OffsetRange kOffsetRanges[] = {
    {0x41, 0x5A, 32},       {0xC0, 0xD6, 32},       {0xD8, 0xDE, 32},      {0x388, 0x38A, 37},
    {0x38E, 0x38F, 63},     {0x391, 0x3A1, 32},     {0x3A3, 0x3AB, 32},    {0x400, 0x40F, 80},
    {0x410, 0x42F, 32},     {0x531, 0x556, 48},     {0x10A0, 0x10C5, 7264}, {0x1F08, 0x1F0F, -8},
    {0x1F18, 0x1F1D, -8},   {0x1F28, 0x1F2F, -8},   {0x1F38, 0x1F3F, -8},  {0x1F48, 0x1F4D, -8},
    {0x1F68, 0x1F6F, -8},   {0x2160, 0x216F, 16},   {0x24B6, 0x24CF, 26},  {0x2C00, 0x2C2E, 48},
    {0xFF21, 0xFF3A, 32},   {0x10400, 0x10427, 40},
};

// Ranges where a capital and its small letter alternate, starting with a capital.
struct PairRange {
  char32_t first, last;
};
constexpr PairRange kPairRanges[] = {
    {0x100, 0x12F}, {0x132, 0x137}, {0x139, 0x148}, {0x14A, 0x177}, {0x179, 0x17E},
    {0x1CD, 0x1DC}, {0x1DE, 0x1EF}, {0x1F8, 0x21F}, {0x222, 0x233}, {0x3D8, 0x3EF},
    {0x460, 0x481}, {0x48A, 0x4BF}, {0x4C1, 0x4CE}, {0x4D0, 0x52F}, {0x1E00, 0x1E95},
    {0x1EA0, 0x1EFF},
};

struct Single {
  char32_t from, to;
};
constexpr Single kSingles[] = {
    {0xB5, 0x3BC},  {0x178, 0xFF},   {0x17F, 0x73},   {0x386, 0x3AC},  {0x38C, 0x3CC},
    {0x3C2, 0x3C3}, {0x4C0, 0x4CF},  {0x1E9E, 0xDF},  {0x1F59, 0x1F51}, {0x1F5B, 0x1F53},
    {0x1F5D, 0x1F55}, {0x1F5F, 0x1F57}, {0x2126, 0x3C9}, {0x212A, 0x6B}, {0x212B, 0xE5},
};

}  // namespace

// ASCII is folded inline; above it the first match wins, with offset ranges tried before pair
// ranges and pair ranges before singles. In a pair range an even distance from first marks a
// capital: first + 2 gives first + 3, while first + 3 stays as it is.
char32_t FoldCodePoint(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  for (const auto& range : kOffsetRanges)
    if (c >= range.first && c <= range.last) return static_cast<char32_t>(static_cast<int>(c) + range.offset);
  for (const auto& range : kPairRanges)
    if (c >= range.first && c <= range.last) return ((c - range.first) % 2 == 0) ? c + 1 : c;
  for (const auto& single : kSingles)
    if (c == single.from) return single.to;
  return c;
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  auto unitAt = [&](size_t i) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char32_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  };
  // Stepping by two bytes while i + 1 < size drops an odd trailing byte.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t unit = unitAt(i);
    // Joins only when a full second unit follows and it is a low surrogate: 0xD83D then 0xDE00
    // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and i skips the low unit.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = unitAt(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    if (unit >= 0xD800 && unit <= 0xDFFF) unit = 0xFFFD;  // a lone surrogate
    AppendUtf8(out, unit);
  }
  return out;
}

}  // namespace pentra
