#pragma once
// How the bytes of one 8-bit encoding become UTF-8. A single-byte page maps every byte of
// 0x80-0xFF to one character of its own, never composed with the bytes around it; a
// multi-byte or stateful encoding goes through the system converter (iconv) as a whole.
#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace pentra {

// The characters of the bytes 0x80 to 0xFF of a single-byte page; U+FFFD where it has none.
using TUpperHalf = std::array<char32_t, 128>;

class TCodePageDecoder {
public:
  // A single-byte page: bytes below 0x80 pass unchanged, the others go through the table.
  explicit TCodePageDecoder(const TUpperHalf& upper);
  // The system converter's encoding of that name (its names and aliases): a table of its
  // bytes when each byte is a character on its own, else conversion of the whole text.
  // None when the system does not know the name.
  static std::unique_ptr<TCodePageDecoder> OfSystemConverter(const std::string& name);

  bool IsSingleByte() const { return systemName_.empty(); }
  // Whether the encoding writes the characters of XML markup (letters, digits, blanks,
  // "<", "/", "=", quotes, ...) as their ASCII bytes, so that a file whose declaration was
  // read as ASCII can be in it. True for a table given as its upper half.
  bool KeepsAsciiMarkup() const { return keepsAsciiMarkup_; }
  // Whether this is ISO-8859-1: every byte the code point of its own value.
  bool IsIso88591() const;

  // The UTF-8 form of bytes in the encoding; what it cannot convert becomes U+FFFD.
  void Decode(std::string_view bytes, std::string& out) const;

private:
  struct TUtf8Char {
    char bytes[4];
    unsigned char size;
  };

  TCodePageDecoder() = default;
  void SetUpperHalf(const TUpperHalf& upper);

  std::array<TUtf8Char, 128> upperUtf8_{};  // the upper half of a single-byte page
  std::string systemName_;  // a multi-byte encoding: converted as a whole by this converter
  bool keepsAsciiMarkup_ = true;
};

}  // namespace pentra
