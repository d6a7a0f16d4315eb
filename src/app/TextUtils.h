#pragma once
// Text helpers shared by every subsystem. Positions are 1-based where a position is returned.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pentra {

// The parts joined into one string, sized once. (Also keeps GCC's optimiser from a false
// overlap warning on a literal + std::string.)
template <typename... Parts>
std::string Concat(const Parts&... parts) {
  const std::string_view views[] = {std::string_view(parts)...};
  size_t size = 0;
  for (const std::string_view part : views) size += part.size();
  std::string joined;
  joined.reserve(size);
  for (const std::string_view part : views) joined.append(part);
  return joined;
}

std::vector<std::string> Split(std::string_view text, char separator);
std::string Before(std::string_view text, std::string_view marker);
std::string After(std::string_view text, std::string_view marker);
std::string Between(std::string_view text, std::string_view open, std::string_view close);
int LastPosition(std::string_view text, char c);  // 1-based, -1 when none
std::string AfterLast(std::string_view text, char c);
std::string DropTrailing(std::string_view text, char c);
std::string DropLast(std::string_view text, size_t n);  // n characters (code points)
std::string PadLeft(std::string_view text, size_t width, char c);
std::string FlattenLineBreaks(std::string_view text);
std::string Shorten(std::string_view text, size_t limit, size_t head, size_t tail);
// A value as a log line shows it: whole up to 4 KiB, else its first 4 KiB (whole
// characters) and " ... (N characters in all)", so one huge value never makes a huge log.
std::string LogExcerpt(std::string_view value);
std::string BytesAsHex(std::string_view bytes);

// Plain helpers used everywhere.
std::string Trim(std::string_view text);  // blanks and control characters (<= ' ') at both ends
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);
std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);
// Comparison ignoring case by simple Unicode case folding of the code points.
bool SameText(std::string_view a, std::string_view b);
std::string FoldCase(std::string_view text);
bool StartsWithText(std::string_view text, std::string_view prefix);  // ignoring case
bool ContainsText(std::string_view text, std::string_view part);      // ignoring case
size_t CodePointCount(std::string_view utf8);
// The line feed bytes in text, counted many bytes at a time.
int64_t CountLineFeeds(std::string_view text);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);

}  // namespace pentra
