#include "xml/DeclaredEncoding.h"

#include "xml/CodePageDecoder.h"
#include "xml/CodePages.h"

namespace pentra {

namespace {

using TSource = TDeclaredEncoding::TSource;

// Names the table does not hold for pages it does. The system converter has encodings of
// these names, but not the table's: its MAC-CYRILLIC is the Ukrainian variant of Mac
// Cyrillic, and its TIS-620 leaves undefined the bytes (euro sign, quotation marks, dashes,
// no-break space) by which windows-874 extends TIS-620 and which Thai text declared as
// tis-620 commonly holds.
constexpr TCodepageInfo kOtherSpellings[] = {
    {"MacCyrillic", 10007},
    {"tis-620", 874},
};

bool IsUnicodeForm(int codePage) {
  return codePage == kCodePageUtf8 || codePage == kCodePageUtf16LE || codePage == kCodePageUtf16BE ||
         codePage == kCodePageUtf32LE || codePage == kCodePageUtf32BE;
}

// Windows-1252 as web browsers read it: the five bytes the page leaves unassigned stay the
// control characters they are in ISO-8859-1, so nothing a file so labelled holds is lost.
const TCodePageDecoder& WebWindows1252() {
  static const TCodePageDecoder decoder([] {
    constexpr char32_t k80To9F[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
    };
    TUpperHalf upper;
    for (size_t i = 0; i < upper.size(); ++i) upper[i] = i < 32 ? k80To9F[i] : static_cast<char32_t>(0x80 + i);
    return upper;
  }());
  return decoder;
}

TDeclaredEncoding Found(TDeclaredEncoding found) {
  if (found.decoder && found.decoder->IsIso88591()) return {TSource::Windows1252, 1252, &WebWindows1252()};
  return found;
}

}  // namespace

TDeclaredEncoding DeclaredEncodingOf(std::string_view name) {
  if (name.empty()) return {};
  if (const TCodepageInfo* row = FindCodepage(CodepageTable(), name)) {
    if (IsUnicodeForm(row->codePage)) return {};
    const TCodePageDecoder* decoder = CodePageDecoder(row->codePage);
    return Found({decoder ? TSource::Table : TSource::NotConvertible, row->codePage, decoder});
  }
  if (const TCodepageInfo* row = FindCodepage(kOtherSpellings, name))
    return {TSource::OtherSpelling, row->codePage, CodePageDecoder(row->codePage)};
  if (const TCodePageDecoder* decoder = SystemDecoder(name)) {
    if (!decoder->KeepsAsciiMarkup()) return {TSource::NotEightBit};
    return Found({TSource::System, 0, decoder});
  }
  return {TSource::Unknown};
}

}  // namespace pentra
