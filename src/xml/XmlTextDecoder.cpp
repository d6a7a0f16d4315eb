#include "xml/XmlTextDecoder.h"

#include "xml/CodePageDecoder.h"
#include "xml/CodePages.h"

namespace pentra {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// What the reader tells about a declared encoding that is not simply a page of the table.
void ReportDeclared(const TXmlMessenger& messenger, std::string_view name, const TDeclaredEncoding& declared) {
  if (!messenger.Enabled()) return;
  const std::string encoding(name);
  using TSource = TDeclaredEncoding::TSource;
  switch (declared.source) {
    case TSource::NotConvertible:
      messenger.Send(TXmlMessageLevel::Warn,
                     FormatXmlMessage("codepage %d cannot be converted, read as utf-8", declared.codePage));
      break;
    case TSource::OtherSpelling:
      messenger.Send(TXmlMessageLevel::Info,
                     FormatXmlMessage("encoding \"%s\" is not in the codepage table, decoded as codepage %d",
                                      encoding.c_str(), declared.codePage));
      break;
    case TSource::System:
      messenger.Send(TXmlMessageLevel::Info, FormatXmlMessage("encoding \"%s\" is not in the codepage table, "
                                                              "decoded by the system converter",
                                                              encoding.c_str()));
      break;
    case TSource::NotEightBit:
      messenger.Send(TXmlMessageLevel::Warn,
                     FormatXmlMessage("encoding \"%s\" cannot hold this 8-bit text, read as utf-8", encoding.c_str()));
      break;
    case TSource::Unknown:
      messenger.Send(TXmlMessageLevel::Warn, "unknown encoding");
      break;
    case TSource::None:
    case TSource::Table:
      break;
  }
}

bool IsUtf16(TXmlByteForm form) { return form == TXmlByteForm::Utf16LE || form == TXmlByteForm::Utf16BE; }

}  // namespace

bool TXmlTextDecoder::Decides(std::string_view head, bool whole) {
  if (whole) return true;
  if (head.size() <= 4) return false;
  const TXmlSignature signature = DetectXmlSignature(head);
  if (IsUtf16(signature.form) || signature.form == TXmlByteForm::Unsupported) return true;
  // LeadingDeclaredEncoding reads the declaration up to "?>", or to the end of the text.
  std::string_view text = head.substr(signature.bomLength);
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  const std::string_view rest = text.substr(i);
  if (rest.size() < 6) return false;
  const bool declaration = rest[0] == '<' && rest[1] == '?' && (rest[2] | 0x20) == 'x' &&
                           (rest[3] | 0x20) == 'm' && (rest[4] | 0x20) == 'l';
  return !declaration || rest.find("?>") != std::string_view::npos;
}

TXmlTextDecoder::TXmlTextDecoder(std::string_view head, const TXmlMessenger& messenger) : messenger_(messenger) {
  if (head.size() <= 4) {
    if (messenger.Enabled())
      messenger.Send(TXmlMessageLevel::Warn, FormatXmlMessage("stream terminated prematurely at pos %zu", head.size()));
    return;
  }
  const TXmlSignature signature = DetectXmlSignature(head);
  encoding_ = signature.known ? std::string(signature.encoding) : "utf-8";
  if (!signature.known && messenger.Enabled()) messenger.Send(TXmlMessageLevel::Warn, "unknown encoding");
  if (signature.bomLength && messenger.Enabled())
    messenger.Send(TXmlMessageLevel::Info, FormatXmlMessage("BOM with encoding %s", encoding_.c_str()));
  if (signature.form == TXmlByteForm::Unsupported) {
    if (messenger.Enabled())
      messenger.Send(TXmlMessageLevel::Fail, FormatXmlMessage("unsupported encoding (%s)", encoding_.c_str()));
    return;
  }
  hasText_ = true;
  markLength_ = signature.bomLength;
  form_ = signature.form;
  if (IsUtf16(form_)) {
    // the byte order found stands, whatever the declaration says
    codePage_ = form_ == TXmlByteForm::Utf16BE ? kCodePageUtf16BE : kCodePageUtf16LE;
    return;
  }
  const std::string name = LeadingDeclaredEncoding(head.substr(markLength_));
  declared_ = DeclaredEncodingOf(name);
  ReportDeclared(messenger, name, declared_);
  codePage_ = declared_.decoder ? declared_.codePage : kCodePageUtf8;
}

bool TXmlTextDecoder::DecodesInParts() const { return !declared_.decoder || declared_.decoder->IsSingleByte(); }

TXmlTextDecoder::TPart TXmlTextDecoder::Decode(std::string_view bytes, bool last, std::string& out) {
  out.clear();
  TPart part{bytes.size(), false};
  if (IsUtf16(form_)) {
    if (!last) part.used = Utf16CompleteEnd(bytes, form_ == TXmlByteForm::Utf16BE);
    Note(DecodeUtf16(bytes.substr(0, part.used), form_ == TXmlByteForm::Utf16BE, out));
  } else if (declared_.decoder) {
    declared_.decoder->Decode(bytes, out);
  } else {
    if (!last) part.used = Utf8CompleteEnd(bytes);
    const std::string_view used = bytes.substr(0, part.used);
    part.asIs = FirstInvalidUtf8(used) == std::string_view::npos;
    if (!part.asIs) Note(RepairUtf8(used, out));
  }
  decoded_ += part.used;
  return part;
}

void TXmlTextDecoder::Note(const TDecodeProblems& problems) {
  if (!problems.count) return;
  if (!problems_.count) problems_.firstPos = decoded_ + problems.firstPos;
  problems_.count += problems.count;
}

void TXmlTextDecoder::Finish() {
  if (!problems_.count || !messenger_.Enabled()) return;
  messenger_.Send(TXmlMessageLevel::Warn,
                  FormatXmlMessage("invalid %s at pos %zu: %zu sequence(s) replaced by U+FFFD",
                                   IsUtf16(form_) ? "UTF-16" : "UTF-8", problems_.firstPos, problems_.count));
}

}  // namespace pentra
