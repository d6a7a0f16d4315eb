/*
 * Turns text in an 8-bit encoding into UTF-8 in one of two ways. A single-byte page keeps the
 * UTF-8 form of each of its 128 upper bytes in upperUtf8_, and Decode copies the bytes through
 * that table. OfSystemConverter probes an iconv encoding one byte at a time: when each byte
 * converts on its own, the result is such a table, and otherwise the decoder keeps the encoding's
 * name and converts whole texts through a fresh iconv converter on each Decode. TIconv wraps
 * opening, resetting, converting and flushing an iconv descriptor.
 */
#include "xml/CodePageDecoder.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

#include "app/Error.h"
#include "app/Utf8.h"

namespace pentra {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// The ASCII characters that XML markup and declarations are written in.
constexpr std::string_view kMarkup =
    "\t\n\r <>/?!=\"'&;:-._0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// What one byte on its own converts to.
struct TByteOutcome {
  // NotAlone is told apart from Illegal by errno: any error other than EILSEQ.
  enum TKind { Character, Illegal, NotAlone } kind;  // NotAlone: part of a longer sequence or a shift
  char32_t character = 0;
};

// A conversion from an encoding of the system converter to UTF-8.
class TIconv {
public:
  // iconv_open returns (iconv_t)-1 on failure, which ok tests.
  explicit TIconv(const std::string& from) : cd_(iconv_open("UTF-8", from.c_str())) {}
  ~TIconv() {
    if (ok()) iconv_close(cd_);
  }
  TIconv(const TIconv&) = delete;
  TIconv& operator=(const TIconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // All of bytes; every byte it cannot convert, and a sequence cut by the end, becomes U+FFFD.
  void ConvertAll(std::string_view bytes, std::string& out) {
    out.clear();
    out.reserve(bytes.size() * 2);
    // Resets the shift state, so an earlier conversion does not affect this one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char chunk[16384];
    while (inLeft > 0) {
      char* o = chunk;
      size_t oLeft = sizeof chunk;
      const bool failed = iconv(cd_, &in, &inLeft, &o, &oLeft) == size_t(-1);
      // errno is saved at once, before append can change it.
      const int error = errno;
      out.append(chunk, o - chunk);
      // E2BIG only means the chunk is full and the loop goes on with an empty one; any other stop
      // writes U+FFFD and steps over one byte, so the loop always advances.
      if (failed && error != E2BIG) {
        out.append(kReplacementUtf8);
        ++in;
        --inLeft;
      }
    }
    for (bool full = true; full;) {  // what the converter still holds back
      char* o = chunk;
      size_t oLeft = sizeof chunk;
      // Repeats while the flush runs out of room.
      full = iconv(cd_, nullptr, nullptr, &o, &oLeft) == size_t(-1) && errno == E2BIG;
      out.append(chunk, o - chunk);
    }
  }

  // One byte with the converter reset before and flushed after it, so that a character the
  // converter holds back to see whether a combining mark follows still comes out.
  TByteOutcome ConvertByte(unsigned char byte) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char source = static_cast<char>(byte);
    char* in = &source;
    size_t inLeft = 1;
    char buffer[32];
    char* o = buffer;
    size_t oLeft = sizeof buffer;
    if (iconv(cd_, &in, &inLeft, &o, &oLeft) == size_t(-1))
      return {errno == EILSEQ ? TByteOutcome::Illegal : TByteOutcome::NotAlone};
    iconv(cd_, nullptr, nullptr, &o, &oLeft);
    const std::string_view text(buffer, o - buffer);
    size_t pos = 0;
    // More than one code point, or none, means the byte does not stand for one character alone.
    const char32_t character = text.empty() ? 0 : NextCodePoint(text, pos);
    if (text.empty() || pos != text.size()) return {TByteOutcome::NotAlone};
    return {TByteOutcome::Character, character};
  }

private:
  iconv_t cd_;
};

}  // namespace

TCodePageDecoder::TCodePageDecoder(const TUpperHalf& upper) { SetUpperHalf(upper); }

std::unique_ptr<TCodePageDecoder> TCodePageDecoder::OfSystemConverter(const std::string& name) {
  TIconv converter(name);
  if (!converter.ok()) return nullptr;
  std::unique_ptr<TCodePageDecoder> decoder(new TCodePageDecoder());
  TUpperHalf upper;
  bool keepsMarkup = true;
  for (int b = 0; b <= 0xFF; ++b) {
    const TByteOutcome outcome = converter.ConvertByte(static_cast<unsigned char>(b));
    // At the first such byte the probe stops, and the encoding is converted whole; its markup test
    // converts the markup characters as one text.
    if (outcome.kind == TByteOutcome::NotAlone) {
      decoder->systemName_ = name;
      std::string markup;
      converter.ConvertAll(kMarkup, markup);
      decoder->keepsAsciiMarkup_ = markup == kMarkup;
      return decoder;
    }
    const bool character = outcome.kind == TByteOutcome::Character;
    // Illegal upper bytes map to U+FFFD; lower bytes are only tested, and only those of kMarkup,
    // since Decode passes every byte below 0x80 unchanged.
    if (b >= 0x80)
      upper[b - 0x80] = character ? outcome.character : kReplacement;
    else if (kMarkup.find(static_cast<char>(b)) != std::string_view::npos)
      keepsMarkup = keepsMarkup && character && outcome.character == char32_t(b);
  }
  decoder->SetUpperHalf(upper);
  decoder->keepsAsciiMarkup_ = keepsMarkup;
  return decoder;
}

void TCodePageDecoder::SetUpperHalf(const TUpperHalf& upper) {
  for (size_t i = 0; i < upper.size(); ++i) {
    std::string utf8;
    AppendUtf8(utf8, upper[i]);
    std::memcpy(upperUtf8_[i].bytes, utf8.data(), utf8.size());
    upperUtf8_[i].size = static_cast<unsigned char>(utf8.size());
  }
}

// Example: byte 0xE9 must map to U+00E9.
bool TCodePageDecoder::IsIso88591() const {
  if (!IsSingleByte()) return false;
  for (size_t i = 0; i < upperUtf8_.size(); ++i) {
    std::string utf8;
    AppendUtf8(utf8, static_cast<char32_t>(0x80 + i));
    if (std::string_view(upperUtf8_[i].bytes, upperUtf8_[i].size) != utf8) return false;
  }
  return true;
}

void TCodePageDecoder::Decode(std::string_view bytes, std::string& out) const {
  if (!IsSingleByte()) {
    // A converter per call keeps Decode const and free of state between calls.
    TIconv converter(systemName_);
    if (!converter.ok()) throw Error("The system cannot convert from " + systemName_ + ": " + std::strerror(errno));
    converter.ConvertAll(bytes, out);
    return;
  }
  out.clear();
  // Room for half the bytes again.
  out.reserve(bytes.size() + bytes.size() / 2);
  for (char c : bytes) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out.push_back(c);
    } else {
      const TUtf8Char& character = upperUtf8_[b - 0x80];
      out.append(character.bytes, character.size);
    }
  }
}

}  // namespace pentra
