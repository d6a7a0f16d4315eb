#pragma once
// How the bytes of an XML file become UTF-8: the signature table of the first four bytes,
// UTF-16 decoding, and the check that UTF-8 input is valid.
#include <cstddef>
#include <string>
#include <string_view>

namespace pentra {

enum class TXmlByteForm { Ansi, Utf8, Utf16LE, Utf16BE, Unsupported };

struct TXmlSignature {
  std::string_view encoding;  // the table's name, e.g. "utf-8", "unicodeFFFE"
  TXmlByteForm form = TXmlByteForm::Utf8;
  size_t bomLength = 0;       // bytes of a byte-order mark to strip
  bool known = false;         // false: no row matched ("unknown encoding")
};

// The first row of the signature table that matches the first four bytes.
TXmlSignature DetectXmlSignature(std::string_view bytes);

struct TDecodeProblems {
  size_t count = 0;     // invalid sequences replaced by U+FFFD
  size_t firstPos = 0;  // byte position of the first one in the input
};

// Appends the UTF-8 form of UTF-16 text to out; surrogate pairs give their character, lone
// halves and a final odd byte give U+FFFD.
TDecodeProblems DecodeUtf16(std::string_view bytes, bool bigEndian, std::string& out);
// The end of the part of UTF-16 bytes that later bytes cannot change: without a final odd
// byte and a final high surrogate.
size_t Utf16CompleteEnd(std::string_view bytes, bool bigEndian);

// Replaces every invalid UTF-8 sequence in text by U+FFFD (one per maximal invalid part).
TDecodeProblems RepairUtf8(std::string& text);
// Appends bytes to out with every invalid UTF-8 sequence replaced as RepairUtf8 does.
TDecodeProblems RepairUtf8(std::string_view bytes, std::string& out);
// The position of the first byte of an invalid UTF-8 sequence, or npos.
size_t FirstInvalidUtf8(std::string_view bytes);
// The end of the part of UTF-8 bytes that later bytes cannot change: without a final
// sequence that its lead byte says is longer than the bytes left.
size_t Utf8CompleteEnd(std::string_view bytes);
// Every NUL character (no XML text may hold one) becomes U+FFFD, so no value is cut short
// where a NUL stood.
TDecodeProblems ReplaceNulChars(std::string& text);

// The value of the encoding attribute of an XML declaration at the start of text
// (after optional blanks); empty when there is none.
std::string LeadingDeclaredEncoding(std::string_view text);

}  // namespace pentra
