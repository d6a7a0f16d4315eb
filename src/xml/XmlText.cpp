/*
 * Turns raw XML text into values by trimming blanks, normalizing line ends, and decoding the five
 * predefined entities and numeric character references. The view-returning functions hand back
 * their input when it has no '&' or CR, and write into the caller's scratch only otherwise;
 * Rewrite is the one loop behind all of them. TXmlCharRefScan is a state machine fed one character
 * at a time after '&', and ReadXmlCharRef drives it.
 */
#include "xml/XmlText.h"

#include <algorithm>
#include <cstring>

#include "app/Utf8.h"

namespace pentra {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kBeyondUnicode = 0x110000;

// Control bytes and the space count as blank, while UTF-8 bytes are at least 0x80 and so are never
// blank.
bool IsBlank(char c) { return static_cast<unsigned char>(c) < 33; }

// Appends the decoded entity at text[i] ('&') and returns its length, or 0 when none of
// the five predefined entities stands there.
size_t AppendEntity(std::string_view text, size_t i, std::string& out) {
  static constexpr struct {
    std::string_view entity;
    char c;
  } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&apos;", '\''}, {"&quot;", '"'}};
  for (const auto& e : kEntities) {
    // compare checks only what is left of text, so an entity cut off at the end does not match.
    if (text.compare(i, e.entity.size(), e.entity) == 0) {
      out.push_back(e.c);
      return e.entity.size();
    }
  }
  return 0;
}

// The same for a character reference.
size_t AppendCharRef(std::string_view text, size_t i, std::string& out) {
  const TXmlCharRef ref = ReadXmlCharRef(text.substr(i));
  if (ref.length) AppendUtf8(out, ref.codePoint);
  return ref.length;
}

bool Contains(std::string_view text, char c) { return std::memchr(text.data(), c, text.size()) != nullptr; }

int DigitValue(char c, bool hex) {
  if (c >= '0' && c <= '9') return c - '0';
  if (!hex) return -1;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The one rewriting loop: CR LF pairs read as LF, and in character data the entities and,
// unless kept, the character references decoded. Appends to out.
void Rewrite(std::string_view text, bool characterData, TXmlCharRefs refs, std::string& out) {
  out.reserve(out.size() + text.size());
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '&' && characterData) {
      size_t n = AppendEntity(text, i, out);
      // An unknown entity or an invalid reference falls through and is copied as written, starting
      // with its '&'.
      if (!n && refs == TXmlCharRefs::Decode) n = AppendCharRef(text, i, out);
      if (n) {
        i += n;
        continue;
      }
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      continue;  // the LF that follows is written below
    }
    out.push_back(c);
    ++i;
  }
}

bool NeedsRewrite(std::string_view text, bool characterData) {
  return (characterData && Contains(text, '&')) || Contains(text, '\r');
}

}  // namespace

TXmlCharRefScan::TStep TXmlCharRefScan::Feed(char c) {
  switch (state_) {
    case TState::Hash:
      // Each call takes the next character after '&'. For example, "#x41;" moves Hash to Radix to
      // FirstDigit, builds value 4 then 65, and returns Done on ';'.
      if (c != '#') return TStep::NoRef;
      state_ = TState::Radix;
      return TStep::Open;
    case TState::Radix:
      state_ = TState::FirstDigit;
      if (c == 'x') {
        hex_ = true;
        return TStep::Open;
      }
      [[fallthrough]];
    case TState::FirstDigit:
    case TState::Digits: {
      // A ';' right after "&#" or "&#x" arrives in FirstDigit, so it fails DigitValue and gives
      // NoRef.
      if (c == ';' && state_ == TState::Digits) return TStep::Done;
      const int digit = DigitValue(c, hex_);
      if (digit < 0) return TStep::NoRef;
      state_ = TState::Digits;
      // beyond the range the value stays there however many digits follow
      value_ = std::min<char32_t>(value_ * (hex_ ? 16 : 10) + static_cast<char32_t>(digit), kBeyondUnicode);
      return TStep::Open;
    }
  }
  return TStep::NoRef;
}

TXmlCharRef TXmlCharRefScan::Result() const {
  // Zero, anything from 0x110000 up and surrogates are marked invalid and give U+FFFD.
  const bool valid = value_ != 0 && value_ < kBeyondUnicode && !(value_ >= 0xD800 && value_ <= 0xDFFF);
  return {valid ? value_ : kReplacement, 0, valid};
}

TXmlCharRef ReadXmlCharRef(std::string_view raw) {
  if (raw.empty() || raw[0] != '&') return {};
  TXmlCharRefScan scan;
  for (size_t i = 1; i < raw.size(); ++i) {
    switch (scan.Feed(raw[i])) {
      case TXmlCharRefScan::TStep::Open: continue;
      case TXmlCharRefScan::TStep::NoRef: return {};
      case TXmlCharRefScan::TStep::Done: {
        TXmlCharRef ref = scan.Result();
        // length counts from the '&' at 0 through the ';' at i.
        ref.length = i + 1;
        return ref;
      }
    }
  }
  return {};
}

std::string_view TrimXmlBlanks(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  return text.substr(b, e - b);
}

void TrimXmlBlanks(std::string& text) {
  const std::string_view trimmed = TrimXmlBlanks(std::string_view(text));
  const size_t begin = static_cast<size_t>(trimmed.data() - text.data());
  // The tail is erased first so that begin still indexes the start of the trimmed text.
  text.erase(begin + trimmed.size());
  text.erase(0, begin);
}

std::string_view NormalizeLineEnds(std::string_view raw, std::string& scratch) {
  if (!Contains(raw, '\r')) return raw;
  scratch.clear();
  Rewrite(raw, false, TXmlCharRefs::Keep, scratch);
  return scratch;
}

std::string_view XmlName(std::string_view raw, std::string& scratch) {
  return NormalizeLineEnds(TrimXmlBlanks(raw), scratch);
}

std::string_view AttributeValue(std::string_view raw, TXmlCharRefs refs, std::string& scratch) {
  if (!NeedsRewrite(raw, true)) return raw;
  scratch.clear();
  Rewrite(raw, true, refs, scratch);
  return scratch;
}

std::string_view ElementValue(std::string_view raw, bool characterData, TXmlCharRefs refs, std::string& scratch) {
  const std::string_view text = TrimXmlBlanks(raw);
  // Because of the trim, blanks at either end are never rewritten. For example, "  a &amp; b "
  // gives "a & b".
  if (!NeedsRewrite(text, characterData)) return text;
  scratch.clear();
  Rewrite(text, characterData, refs, scratch);
  TrimXmlBlanks(scratch);  // a reference may stand for a blank at either end
  return scratch;
}

void AppendElementText(std::string_view raw, bool characterData, TXmlCharRefs refs, std::string& out) {
  Rewrite(raw, characterData, refs, out);
}

}  // namespace pentra
