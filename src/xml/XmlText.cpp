#include "xml/XmlText.h"

#include <cstring>

namespace pentra {

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) < 33; }

// Appends the decoded entity at text[i] ('&') and returns its length, or 0 when none of
// the five predefined entities stands there.
size_t AppendEntity(std::string_view text, size_t i, std::string& out) {
  static constexpr struct {
    std::string_view entity;
    char c;
  } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&apos;", '\''}, {"&quot;", '"'}};
  for (const auto& e : kEntities) {
    if (text.compare(i, e.entity.size(), e.entity) == 0) {
      out.push_back(e.c);
      return e.entity.size();
    }
  }
  return 0;
}

bool Contains(std::string_view text, char c) { return std::memchr(text.data(), c, text.size()) != nullptr; }

enum class TLineEnds { AsRead, Crlf };

// The one rewriting loop: CR LF pairs read as LF, optional entity decoding, and LF written
// back as CR LF when asked.
void Rewrite(std::string_view text, bool decodeEntities, TLineEnds lineEnds, std::string& out) {
  out.clear();
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size();) {
    char c = text[i];
    if (c == '&' && decodeEntities) {
      size_t n = AppendEntity(text, i, out);
      if (n) {
        i += n;
        continue;
      }
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      continue;  // the LF that follows is written below
    } else if (c == '\n' && lineEnds == TLineEnds::Crlf) {
      out.push_back('\r');
    }
    out.push_back(c);
    ++i;
  }
}

}  // namespace

std::string_view TrimXmlBlanks(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  return text.substr(b, e - b);
}

std::string_view NormalizeLineEnds(std::string_view raw, std::string& scratch) {
  if (!Contains(raw, '\r')) return raw;
  Rewrite(raw, false, TLineEnds::AsRead, scratch);
  return scratch;
}

std::string_view XmlName(std::string_view raw, std::string& scratch) {
  return NormalizeLineEnds(TrimXmlBlanks(raw), scratch);
}

std::string_view AttributeValue(std::string_view raw, std::string& scratch) {
  if (!Contains(raw, '&') && !Contains(raw, '\r')) return raw;
  Rewrite(raw, true, TLineEnds::AsRead, scratch);
  return scratch;
}

std::string_view ElementValue(std::string_view raw, bool decodeEntities, std::string& scratch) {
  std::string_view text = TrimXmlBlanks(raw);
  if (!(decodeEntities && Contains(text, '&')) && !Contains(text, '\n')) return text;
  Rewrite(text, decodeEntities, TLineEnds::Crlf, scratch);
  return scratch;
}

}  // namespace pentra
