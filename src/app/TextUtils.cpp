/*
 * String helpers that work on bytes or on code points: trimming, splitting, slicing around
 * markers, padding, shortening, case folding, case-insensitive comparison, hex dumps, line-feed
 * counting and replacement. Anything that counts characters goes through CodePointCount,
 * CodePointOffset and NextCodePoint. Trimming, splitting and replacing work on bytes.
 */
#include "app/TextUtils.h"

#include <algorithm>

#include "app/Utf8.h"

namespace pentra {

namespace {

// Every byte up to space counts, control characters included. UTF-8 multi-byte sequences use only
// bytes of 0x80 and up, so they are never trimmed.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// The text from code point number `from` (0-based) to its end.
std::string_view TailFrom(std::string_view text, size_t from) { return text.substr(CodePointOffset(text, from)); }

}  // namespace

std::string TrimLeft(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  return std::string(text.substr(start));
}

std::string TrimRight(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  return std::string(text.substr(0, end));
}

std::string Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

std::vector<std::string> Split(std::string_view text, char separator) {
  // Only the ends of the whole text are trimmed, not each part: " a, b " gives "a" and " b".
  const std::string trimmed = Trim(text);
  std::string_view rest = trimmed;
  std::vector<std::string> parts;
  for (size_t at = rest.find(separator); at != std::string_view::npos; at = rest.find(separator)) {
    parts.emplace_back(rest.substr(0, at));
    rest.remove_prefix(at + 1);
  }
  // The text after the last separator is always a part, so "" gives one empty part and "a,,b"
  // gives "a", "", "b".
  parts.emplace_back(rest);
  return parts;
}

std::string Before(std::string_view text, std::string_view marker) {
  // An empty or absent marker gives an empty string, not the whole text.
  const size_t at = marker.empty() ? std::string_view::npos : text.find(marker);
  return at == std::string_view::npos ? std::string() : std::string(text.substr(0, at));
}

std::string After(std::string_view text, std::string_view marker) {
  const size_t at = marker.empty() ? std::string_view::npos : text.find(marker);
  return at == std::string_view::npos ? std::string() : std::string(text.substr(at + marker.size()));
}

std::string Between(std::string_view text, std::string_view open, std::string_view close) {
  // ("x[ab]y", "[", "]") gives "ab"; a missing close marker gives "".
  return Before(After(text, open), close);
}

int LastPosition(std::string_view text, char c) {
  const size_t at = text.rfind(c);
  if (at == std::string_view::npos) return -1;
  // Gives the 1-based code-point position: '/' in "a/b/c" sits at byte 3, after three code points,
  // so the result is 4.
  return static_cast<int>(CodePointCount(text.substr(0, at))) + 1;
}

std::string AfterLast(std::string_view text, char c) {
  const size_t at = text.rfind(c);
  return std::string(at == std::string_view::npos ? text : text.substr(at + 1));
}

std::string DropTrailing(std::string_view text, char c) {
  if (!text.empty() && text.back() == c) text.remove_suffix(1);
  return std::string(text);
}

std::string DropLast(std::string_view text, size_t n) {
  const size_t count = CodePointCount(text);
  // Dropping as many code points as the text has, or more, leaves an empty string.
  return std::string(text.substr(0, CodePointOffset(text, n >= count ? 0 : count - n)));
}

std::string PadLeft(std::string_view text, size_t width, char c) {
  const size_t length = CodePointCount(text);
  std::string padded(length < width ? width - length : 0, c);
  padded.append(text);
  return padded;
}

std::string FlattenLineBreaks(std::string_view text) {
  std::string flat(text);
  for (char& c : flat)
    if (c == '\r' || c == '\n') c = ' ';
  return flat;
}

std::string Shorten(std::string_view text, size_t limit, size_t head, size_t tail) {
  const size_t length = CodePointCount(text);
  if (length <= limit) return std::string(text);
  std::string shortened(text.substr(0, CodePointOffset(text, head)));
  shortened.append("   ......   ");
  // Keeps the first head code points, the marker and the last tail code points. A tail at least as
  // long as the text keeps the whole text after the marker.
  shortened.append(TailFrom(text, tail >= length ? 0 : length - tail));
  return shortened;
}

std::string LogExcerpt(std::string_view value) {
  constexpr size_t kMaxBytes = 4096;
  if (value.size() <= kMaxBytes) return std::string(value);
  size_t cut = kMaxBytes;
  while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;  // a whole character
  return std::string(value.substr(0, cut)) + " ... (" + std::to_string(CodePointCount(value)) + " characters in all)";
}

std::string BytesAsHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    hex.push_back(kDigits[value >> 4]);
    hex.push_back(kDigits[value & 0x0F]);
  }
  return hex;
}

std::string ToLowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return lower;
}

std::string ToUpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return upper;
}

std::string FoldCase(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) AppendUtf8(folded, FoldCodePoint(NextCodePoint(text, pos)));
  return folded;
}

bool SameText(std::string_view a, std::string_view b) {
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() && j < b.size())
    if (FoldCodePoint(NextCodePoint(a, i)) != FoldCodePoint(NextCodePoint(b, j))) return false;
  // Both texts must run out together, so a proper prefix does not count as equal.
  return i == a.size() && j == b.size();
}

bool StartsWithText(std::string_view text, std::string_view prefix) {
  size_t i = 0;
  size_t j = 0;
  while (j < prefix.size()) {
    if (i >= text.size()) return false;
    if (FoldCodePoint(NextCodePoint(text, i)) != FoldCodePoint(NextCodePoint(prefix, j))) return false;
  }
  // An empty prefix always matches.
  return true;
}

bool ContainsText(std::string_view text, std::string_view part) {
  // An empty part is found in any text.
  return FoldCase(text).find(FoldCase(part)) != std::string::npos;
}

// Counting into bytes over runs of at most 255 lets the compiler compare and add 16 or more
// bytes per instruction instead of widening every byte.
int64_t CountLineFeeds(std::string_view text) {
  constexpr size_t kRun = 255;
  int64_t feeds = 0;
  for (size_t at = 0; at < text.size(); at += kRun) {
    const size_t length = std::min(text.size() - at, kRun);
    // A run of at most 255 bytes cannot overflow this 8-bit counter.
    uint8_t run = 0;
    for (size_t i = 0; i < length; ++i) run += text[at + i] == '\n';
    feeds += run;
  }
  return feeds;
}

size_t CodePointCount(std::string_view utf8) {
  size_t count = 0;
  for (size_t pos = 0; pos < utf8.size(); ++count) NextCodePoint(utf8, pos);
  return count;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string result;
  // Matches are replaced left to right, and the inserted text is not scanned again: ("aaa", "aa",
  // "b") gives "ba".
  for (size_t at = text.find(from); at != std::string_view::npos; at = text.find(from)) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  result.append(text);
  return result;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string joined;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) joined.append(separator);
    joined.append(parts[i]);
  }
  return joined;
}

}  // namespace pentra
