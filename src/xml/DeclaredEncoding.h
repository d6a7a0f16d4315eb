#pragma once
// Which decoding the encoding named in the XML declaration of an 8-bit file selects.
#include <string_view>

namespace pentra {

class TCodePageDecoder;

struct TDeclaredEncoding {
  enum class TSource {
    None,            // no name, or a Unicode form of the table: the bytes are UTF-8
    Table,           // a code page of the table
    NotConvertible,  // a code page of the table that cannot be decoded here: read as UTF-8
    OtherSpelling,   // a page of the table under a name the table does not hold
    System,          // not in the table, but the system converter knows the name
    NotEightBit,     // the system converter's encoding of that name cannot hold 8-bit text
                     // whose markup is ASCII (a UTF-16 form, EBCDIC): read as UTF-8
    Unknown,         // nothing knows the name: read as UTF-8
    Windows1252,     // a name of ISO-8859-1 (the table's or the system converter's): read as
                     // windows-1252, which gives the bytes 0x80 to 0x9F the characters that
                     // files so labelled mean by them (euro sign, dashes, quotation marks)
                     // where ISO-8859-1 has only control characters that no text holds
  };
  TSource source = TSource::None;
  int codePage = 0;  // the Windows code page decoded (Table, OtherSpelling, Windows1252), else 0
  const TCodePageDecoder* decoder = nullptr;  // null: the bytes are read as UTF-8
};

// The code-page table decides every name it holds (first match, ignoring case), whatever
// the system converter would make of it. A name it does not hold is, in this order: a page
// of the table under another spelling, the system converter's encoding of that name, or
// unknown. ISO-8859-1 under any name is read as windows-1252, as web browsers read it.
TDeclaredEncoding DeclaredEncodingOf(std::string_view name);

}  // namespace pentra
