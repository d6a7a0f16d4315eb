#include <algorithm>
#include <string>
#include <string_view>

#include "xml/FileBytes.h"
#include "xml/XmlDocument.h"
#include "xml/XmlEncoding.h"

namespace pentra {

namespace {

constexpr int kSniffLines = 100;

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

// What follows the first marker; empty when there is none.
std::string_view After(std::string_view s, std::string_view marker) {
  size_t at = s.find(marker);
  return at == std::string_view::npos ? std::string_view() : s.substr(at + marker.size());
}

std::string_view DropComments(std::string_view s) {
  while (s.starts_with("<!--")) s = TrimBlanks(After(s, "-->"));
  return s;
}

enum class TSniffForm { Utf8, Utf16LE, Utf16BE };

TSniffForm FormOf(std::string_view head, size_t& bom) {
  bom = 0;
  if (head.starts_with("\xEF\xBB\xBF")) return bom = 3, TSniffForm::Utf8;
  if (head.starts_with("\xFF\xFE")) return bom = 2, TSniffForm::Utf16LE;
  if (head.starts_with("\xFE\xFF")) return bom = 2, TSniffForm::Utf16BE;
  if (head.size() >= 4 && head[0] == 0 && head[2] == 0) return TSniffForm::Utf16BE;
  if (head.size() >= 4 && head[1] == 0 && head[3] == 0) return TSniffForm::Utf16LE;
  return TSniffForm::Utf8;
}

// The first lines of text: up to the end of the given number of line feeds.
std::string_view FirstLines(std::string_view text, int lines) {
  size_t at = 0;
  for (int i = 0; i < lines; ++i) {
    at = text.find('\n', at);
    if (at == std::string_view::npos) return text;
    ++at;
  }
  return text.substr(0, at);
}

}  // namespace

std::string SniffRootNameInText(std::string_view text) {
  std::string_view s = TrimBlanks(text);
  if (s.starts_with("<?xml")) s = TrimBlanks(After(s, "?>"));
  s = DropComments(s);
  if (s.starts_with("<!DOCTYPE")) {
    size_t bracket = s.find('['), close = s.find('>');
    if (bracket != std::string_view::npos && bracket < close) s = After(s, "]");
    s = TrimBlanks(After(s, ">"));
  }
  s = DropComments(s);
  s = After(s, "<");
  // the name ends at a blank, a line break, ">" or the "/" of an empty element
  size_t end = s.find_first_of(" \t\r\n>/");
  return std::string(s.substr(0, end));
}

std::string SniffRootName(const std::string& path) {
  TFileBytes file(path);
  std::string raw;
  char chunk[65536];
  size_t lineFeeds = 0;
  size_t got = 0;
  try {
    while (lineFeeds < kSniffLines && (got = file.Read(chunk, sizeof chunk)) > 0) {
      raw.append(chunk, got);
      lineFeeds += static_cast<size_t>(std::count(chunk, chunk + got, '\n'));
    }
  } catch (const TCompressedDataError&) {
    // the name is in the text before the damage, or nowhere
  }
  size_t bom = 0;
  TSniffForm form = FormOf(raw, bom);
  std::string text;
  if (form == TSniffForm::Utf8)
    text = raw.substr(bom);
  else
    DecodeUtf16(std::string_view(raw).substr(bom), form == TSniffForm::Utf16BE, text);
  return SniffRootNameInText(FirstLines(text, kSniffLines));
}

}  // namespace pentra
