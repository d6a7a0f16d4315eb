#include "xml/DeclaredEncoding.h"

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

}  // namespace

TDeclaredEncoding DeclaredEncodingOf(std::string_view name) {
  if (name.empty()) return {};
  if (const TCodepageInfo* row = FindCodepage(CodepageTable(), name)) {
    if (IsUnicodeForm(row->codePage)) return {};
    const TCodePageDecoder* decoder = CodePageDecoder(row->codePage);
    return {decoder ? TSource::Table : TSource::NotConvertible, row->codePage, decoder};
  }
  if (const TCodepageInfo* row = FindCodepage(kOtherSpellings, name))
    return {TSource::OtherSpelling, row->codePage, CodePageDecoder(row->codePage)};
  if (const TCodePageDecoder* decoder = SystemDecoder(name)) {
    if (!decoder->KeepsAsciiMarkup()) return {TSource::NotEightBit};
    return {TSource::System, 0, decoder};
  }
  return {TSource::Unknown};
}

}  // namespace pentra
