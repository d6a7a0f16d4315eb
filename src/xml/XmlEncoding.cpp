/*
 * Turns the raw bytes of an XML file into checked UTF-8. DetectXmlSignature picks a byte form from
 * the leading bytes, DecodeUtf16 converts UTF-16 units, and RepairUtf8 and ReplaceNulChars rewrite
 * text so that each invalid sequence or NUL becomes one replacement character, with the problems
 * counted. The two CompleteEnd functions find where bytes read so far stop being changeable by
 * later bytes, so a trailing partial character can be held back. LeadingDeclaredEncoding reads the
 * encoding named in an XML declaration without a full parse.
 */
#include "xml/XmlEncoding.h"

#include <cstdint>
#include <cstring>

#include "app/Utf8.h"

namespace pentra {

namespace {

// One signature: the leading bytes to match, the encoding name reported, the byte form, and
// whether the matched bytes are a byte-order mark to strip.
struct TSignatureRow {
  std::string_view bytes;
  std::string_view encoding;
  TXmlByteForm form;
  bool bom;
};

using namespace std::string_view_literals;

// Searched in order and the first match wins, so a row whose bytes start with another row's bytes
// must come before that row.
constexpr TSignatureRow kSignatures[] = {
    {"\x3C\x3F\x78\x6D"sv, "ansi", TXmlByteForm::Ansi, false},
    {"\xEF\xBB\xBF"sv, "utf-8", TXmlByteForm::Utf8, true},
    {"\x00\x00\xFE\xFF"sv, "utf-32BE", TXmlByteForm::Unsupported, true},
    {"\xFF\xFE\x00\x00"sv, "utf-32", TXmlByteForm::Unsupported, true},
    {"\x00\x00\xFF\xFE"sv, "ucs4_2143", TXmlByteForm::Unsupported, true},
    {"\xFE\xFF\x00\x00"sv, "ucs4_3412", TXmlByteForm::Unsupported, true},
    {"\xFE\xFF"sv, "unicodeFFFE", TXmlByteForm::Utf16BE, true},
    {"\xFF\xFE"sv, "utf-16", TXmlByteForm::Utf16LE, true},
    {"\x00\x00\x00\x3C"sv, "utf-32BE", TXmlByteForm::Unsupported, false},
    {"\x3C\x00\x00\x00"sv, "utf-32", TXmlByteForm::Unsupported, false},
    {"\x00\x00\x3C\x00"sv, "ucs4_2143", TXmlByteForm::Unsupported, false},
    {"\x00\x3C\x00\x00"sv, "ucs4_3412", TXmlByteForm::Unsupported, false},
    {"\x00\x3C\x00\x3F"sv, "unicodeFFFE", TXmlByteForm::Utf16BE, false},
    {"\x3C\x00\x3F\x00"sv, "utf-16", TXmlByteForm::Utf16LE, false},
    {"\x4C\x6F\xA7\x94"sv, "ebcdic", TXmlByteForm::Unsupported, false},
};

// The UTF-8 text of U+FFFD, appended once for each replaced sequence or NUL.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";


bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the valid UTF-8 sequence at p, or, when it is invalid, minus the length of its
// maximal invalid part (at least 1).
int SequenceAt(const unsigned char* p, size_t left) {
  unsigned char lead = p[0];
  int length;
  // The second byte's range is narrowed for some lead bytes, as UTF-8 requires: after E0 or F0
  // this rejects overlong forms, after ED surrogate code points, and after F4 values past
  // U+10FFFF.
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    // A bare continuation byte, C0, C1 or F5 and above can start no sequence, so the invalid part
    // is that one byte.
    return -1;
  }
  for (int i = 1; i < length; ++i) {
    // A sequence cut off by the end of input is invalid up to the bytes present. For example, E2
    // 82 followed by 41 returns -2: the two bytes become one U+FFFD, and 41 is read as its own
    // character.
    if (size_t(i) >= left) return -i;
    unsigned char c = p[i];
    bool ok = i == 1 ? (c >= lo && c <= hi) : IsContinuation(c);
    if (!ok) return -i;
  }
  return length;
}

size_t FirstInvalid(std::string_view text, size_t from) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size();
  size_t i = from;
  while (i < n) {
    // A 64-bit word has no byte at 0x80 or above exactly when all its bytes are ASCII; memcpy
    // reads the bytes at any alignment.
    if (i + 32 <= n) {  // ASCII runs 32 bytes at a time
      uint64_t words[4];
      std::memcpy(words, p + i, 32);
      if (((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ull) == 0) {
        i += 32;
        continue;
      }
    }
    if (i + 8 <= n) {
      uint64_t word;
      std::memcpy(&word, p + i, 8);
      if ((word & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    // Only a non-ASCII stretch reaches the full sequence check.
    int length = SequenceAt(p + i, n - i);
    if (length < 0) return i;
    i += length;
  }
  return std::string_view::npos;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

TXmlSignature DetectXmlSignature(std::string_view bytes) {
  for (const TSignatureRow& row : kSignatures) {
    if (bytes.substr(0, row.bytes.size()) == row.bytes)
      return {row.encoding, row.form, row.bom ? row.bytes.size() : 0, true};
  }
  return {};
}

TDecodeProblems DecodeUtf16(std::string_view bytes, bool bigEndian, std::string& out) {
  TDecodeProblems problems;
  // Records the position of the first problem only, counts every problem, and writes one U+FFFD in
  // the bad unit's place.
  auto note = [&](size_t pos) {
    if (problems.count++ == 0) problems.firstPos = pos;
    out.append(kReplacement);
  };
  auto unit = [&](size_t i) -> uint32_t {
    unsigned char a = bytes[i], b = bytes[i + 1];
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  out.reserve(out.size() + bytes.size() / 2 + bytes.size() / 8);
  size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    uint32_t u = unit(i);
    // A high surrogate joins the next unit only when four bytes remain. For example, D83D DE00
    // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        // Together with the loop's step this skips both units of the pair.
        i += 2;
        continue;
      }
    }
    if (u >= 0xD800 && u <= 0xDFFF)
      note(i);
    else
      AppendUtf8(out, u);
  }
  // A final odd byte cannot form a unit and is reported at its position.
  if (i < bytes.size()) note(i);
  return problems;
}

size_t Utf16CompleteEnd(std::string_view bytes, bool bigEndian) {
  // Rounds down to whole units. If the last unit is a high surrogate, its low half may still
  // arrive, so that unit is held back too. For example, 5 bytes ending in a high surrogate at 2..3
  // give 2.
  size_t end = bytes.size() & ~size_t(1);
  if (end >= 2) {
    const unsigned char a = bytes[end - 2], b = bytes[end - 1];
    const unsigned char high = bigEndian ? a : b;
    if (high >= 0xD8 && high <= 0xDB) end -= 2;
  }
  return end;
}

TDecodeProblems RepairUtf8(std::string& text) {
  // Valid text is left untouched, with no copy.
  if (FirstInvalid(text, 0) == std::string_view::npos) return {};
  std::string out;
  TDecodeProblems problems = RepairUtf8(text, out);
  text.swap(out);
  return problems;
}

TDecodeProblems RepairUtf8(std::string_view text, std::string& out) {
  TDecodeProblems problems;
  size_t bad = FirstInvalid(text, 0);
  if (bad == std::string_view::npos) {
    out.append(text);
    return problems;
  }
  problems.firstPos = bad;
  out.reserve(out.size() + text.size() + 16);
  // The valid prefix is copied in one piece; problems.firstPos is a position in the input, not in
  // out.
  out.append(text, 0, bad);
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
  for (size_t i = bad; i < text.size();) {
    size_t next = FirstInvalid(text, i);
    if (next == std::string_view::npos) next = text.size();
    out.append(text, i, next - i);
    i = next;
    if (i >= text.size()) break;
    ++problems.count;
    out.append(kReplacement);
    // SequenceAt is negative here, so this skips the whole maximal invalid part that the single
    // U+FFFD stands for.
    i += -SequenceAt(p + i, text.size() - i);
  }
  return problems;
}

size_t FirstInvalidUtf8(std::string_view bytes) { return FirstInvalid(bytes, 0); }

size_t Utf8CompleteEnd(std::string_view bytes) {
  // The last byte that is not a continuation byte starts the last sequence; every sequence
  // before it ends at it or earlier, whatever follows.
  const size_t n = bytes.size();
  for (size_t back = 1; back <= 4 && back <= n; ++back) {
    const unsigned char c = bytes[n - back];
    if (IsContinuation(c)) continue;
    // The length is read from the lead byte alone, even for an invalid lead.
    const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // If the sequence needs more bytes than are present, the text ends before it. For example,
    // "ab" E2 82: E2 is at back 2, its length 3 exceeds 2, so the result is 2.
    return length > back ? n - back : n;
  }
  // Four trailing continuation bytes cannot be finished by later bytes, so everything is complete.
  return n;
}

TDecodeProblems ReplaceNulChars(std::string& text) {
  TDecodeProblems problems;
  size_t nul = text.find('\0');
  if (nul == std::string::npos) return problems;
  problems.firstPos = nul;
  std::string out;
  out.reserve(text.size() + 16);
  size_t from = 0;
  // Each NUL is replaced by U+FFFD. For example, "a", NUL, "b" gives "a" U+FFFD "b" with count 1
  // and firstPos 1.
  for (; nul != std::string::npos; nul = text.find('\0', from)) {
    out.append(text, from, nul - from);
    out.append(kReplacement);
    ++problems.count;
    from = nul + 1;
  }
  out.append(text, from);
  text.swap(out);
  return problems;
}

std::string LeadingDeclaredEncoding(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  std::string_view rest = text.substr(i);
  // Six bytes at least, so the three name letters read below are in range; OR-ing 0x20 lowercases
  // ASCII letters, so "<?XML" matches too.
  if (rest.size() < 6 || rest[0] != '<' || rest[1] != '?') return {};
  for (size_t k = 0; k < 3; ++k)
    if ((rest[2 + k] | 0x20) != "xml"[k]) return {};
  // With no "?>" the declaration runs to the end of the text.
  std::string_view declaration = rest.substr(0, rest.find("?>"));
  // the attribute named encoding, matched ignoring case, with its quoted value
  for (size_t at = 5; at + 8 <= declaration.size(); ++at) {
    std::string_view name = declaration.substr(at, 8);
    bool match = true;
    for (size_t k = 0; k < 8 && match; ++k) match = (name[k] | 0x20) == "encoding"[k];
    if (!match) continue;
    size_t eq = at + 8;
    while (eq < declaration.size() && IsBlank(declaration[eq])) ++eq;
    // A match not followed by '=' is skipped and the search goes on.
    if (eq >= declaration.size() || declaration[eq] != '=') continue;
    size_t q = eq + 1;
    while (q < declaration.size() && IsBlank(declaration[q])) ++q;
    // A value without quotes ends the search with no result. For example, encoding='UTF-8' returns
    // UTF-8.
    if (q >= declaration.size() || (declaration[q] != '"' && declaration[q] != '\'')) return {};
    size_t close = declaration.find(declaration[q], q + 1);
    if (close == std::string_view::npos) return {};
    return std::string(declaration.substr(q + 1, close - q - 1));
  }
  return {};
}

}  // namespace pentra
