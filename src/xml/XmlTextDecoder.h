#pragma once
// How the bytes of an XML file become the UTF-8 text the tokenizer reads: the signature of
// the first four bytes, a byte-order mark, the encoding the XML declaration names, and the
// replacement of invalid sequences and NUL characters. A whole file and a file read in parts
// give the same text and the same messages (what was replaced is reported by Finish).
#include <cstddef>
#include <string>
#include <string_view>

#include "xml/DeclaredEncoding.h"
#include "xml/XmlEncoding.h"
#include "xml/XmlMessages.h"
#include "xml/XmlText.h"

namespace pentra {

class TXmlTextDecoder {
public:
  // Whether head, the first bytes of a file (all of them when whole), decides the decoding:
  // more than four bytes and, when the text opens with an XML declaration, all of it.
  static bool Decides(std::string_view head, bool whole);

  // Decides the decoding from a head that Decides, and reports what it found.
  TXmlTextDecoder(std::string_view head, const TXmlMessenger& messenger);

  // False when the file has no text: four bytes or fewer, or an encoding not decoded here.
  bool HasText() const { return hasText_; }
  // The bytes of a byte-order mark at the start of the file, which are no text.
  size_t MarkLength() const { return markLength_; }
  // Whether the text can be decoded in parts; a multi-byte code page cannot.
  bool DecodesInParts() const;
  // The encoding and code page found, for the log.
  const std::string& Encoding() const { return encoding_; }
  int CodePage() const { return codePage_; }

  struct TPart {
    size_t used;  // bytes decoded; the rest may begin a character that later bytes complete
    bool asIs;    // the bytes used are their own text (valid UTF-8); else the text is in out
  };
  // The text of the next bytes of the file (behind the mark). Unless last, the bytes not
  // used come again at the front of the next part.
  TPart Decode(std::string_view bytes, bool last, std::string& out);
  // Reports the invalid sequences and the NUL characters replaced so far, and the character
  // references to no character (&#0;, a surrogate, beyond U+10FFFF) met in the text.
  void Finish();

private:
  void Note(const TDecodeProblems& problems);
  // Counts the references to no character in the next part of the text, which stands at
  // textLength_. The text is read before it is parsed, so a comment's or CDATA section's
  // count too.
  void CheckCharRefs(std::string_view text);

  const TXmlMessenger& messenger_;
  bool hasText_ = false;
  size_t markLength_ = 0;
  TXmlByteForm form_ = TXmlByteForm::Utf8;
  TDeclaredEncoding declared_;
  std::string encoding_;
  int codePage_ = 0;
  size_t decoded_ = 0;     // bytes decoded so far, for the position of an invalid sequence
  size_t textLength_ = 0;  // of the text so far before its NUL characters were replaced
  TDecodeProblems replaced_;
  TDecodeProblems nulls_;
  TDecodeProblems invalidRefs_;
  bool inRef_ = false;  // a reference read so far may go on in the next part
  size_t refPos_ = 0;   // of its "&"
  TXmlCharRefScan refScan_;
};

}  // namespace pentra
