/*
 * Turns the bytes of an XML file into UTF-8 text. The constructor reads the head once and chooses
 * the decoding: UTF-16 from the byte-order signature, or else the encoding the XML declaration
 * names, read as UTF-8 when none fits. It reports what it chose. Decode is then called once for
 * each part. It keeps running byte and text positions, so that the first replaced invalid
 * sequence, NUL and reference to no character get the same position whether the file came whole or
 * in parts. Finish reports those counts after the last part.
 */
#include "xml/XmlTextDecoder.h"

#include <cstring>

#include "xml/CodePageDecoder.h"
#include "xml/CodePages.h"

namespace pentra {

namespace {

// Only the four XML blanks count here, unlike TrimXmlBlanks, which drops every byte below 33.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// What the reader tells about a declared encoding that is not simply a page of the table.
void ReportDeclared(const TXmlMessenger& messenger, std::string_view name, const TDeclaredEncoding& declared) {
  // Copied into a std::string because the messages need NUL-terminated text for "%s".
  const std::string encoding(name);
  using TSource = TDeclaredEncoding::TSource;
  const auto send = [&](TXmlMessageLevel level, const std::string& text) {
    if (messenger.Take(level)) messenger.Send(level, text);
  };
  switch (declared.source) {
    case TSource::NotConvertible:
      send(TXmlMessageLevel::Warn, FormatXmlMessage("codepage %d cannot be converted, read as utf-8", declared.codePage));
      break;
    case TSource::OtherSpelling:
      send(TXmlMessageLevel::Info, FormatXmlMessage("encoding \"%s\" is not in the codepage table, decoded as codepage %d",
                                                    encoding.c_str(), declared.codePage));
      break;
    case TSource::System:
      send(TXmlMessageLevel::Info, FormatXmlMessage("encoding \"%s\" is not in the codepage table, "
                                                    "decoded by the system converter",
                                                    encoding.c_str()));
      break;
    case TSource::Windows1252:
      send(TXmlMessageLevel::Info,
           FormatXmlMessage("encoding \"%s\" read as windows-1252, codepage %d", encoding.c_str(), declared.codePage));
      break;
    case TSource::NotEightBit:
      send(TXmlMessageLevel::Warn,
           FormatXmlMessage("encoding \"%s\" cannot hold this 8-bit text, read as utf-8", encoding.c_str()));
      break;
    case TSource::Unknown:
      send(TXmlMessageLevel::Warn, "unknown encoding");
      break;
    // Nothing to report: either no encoding was declared, or the declared one is a page of the
    // table.
    case TSource::None:
    case TSource::Table:
      break;
  }
}

bool IsUtf16(TXmlByteForm form) { return form == TXmlByteForm::Utf16LE || form == TXmlByteForm::Utf16BE; }

}  // namespace

bool TXmlTextDecoder::Decides(std::string_view head, bool whole) {
  if (whole) return true;
  // A head of four bytes or fewer never decides unless it is the whole file. The constructor then
  // treats such a file as having no text.
  if (head.size() <= 4) return false;
  const TXmlSignature signature = DetectXmlSignature(head);
  // UTF-16 and unsupported forms are settled by the signature alone, so no declaration needs to be
  // read.
  if (IsUtf16(signature.form) || signature.form == TXmlByteForm::Unsupported) return true;
  // LeadingDeclaredEncoding reads the declaration up to "?>", or to the end of the text.
  std::string_view text = head.substr(signature.bomLength);
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  const std::string_view rest = text.substr(i);
  // For example, "<?xm" is too short to say whether a declaration opens here, so more bytes are
  // waited for.
  if (rest.size() < 6) return false;
  // OR-ing with 0x20 lowers ASCII letters, so "<?XML" matches as well.
  const bool declaration = rest[0] == '<' && rest[1] == '?' && (rest[2] | 0x20) == 'x' &&
                           (rest[3] | 0x20) == 'm' && (rest[4] | 0x20) == 'l';
  // A text that does not open with a declaration decides at once. A declaration decides only once
  // its "?>" is in the head.
  return !declaration || rest.find("?>") != std::string_view::npos;
}

TXmlTextDecoder::TXmlTextDecoder(std::string_view head, const TXmlMessenger& messenger) : messenger_(messenger) {
  // Same threshold as Decides. hasText_ stays false, so nothing is decoded.
  if (head.size() <= 4) {
    if (messenger.Take(TXmlMessageLevel::Warn))
      messenger.Send(TXmlMessageLevel::Warn, FormatXmlMessage("stream terminated prematurely at pos %zu", head.size()));
    return;
  }
  const TXmlSignature signature = DetectXmlSignature(head);
  encoding_ = signature.known ? std::string(signature.encoding) : "utf-8";
  // XML's rule for a file without a byte-order mark or a declaration: UTF-8, no problem.
  if (!signature.known && messenger.Take(TXmlMessageLevel::Info))
    messenger.Send(TXmlMessageLevel::Info, "no encoding signature, read as utf-8 unless declared");
  if (signature.bomLength && messenger.Take(TXmlMessageLevel::Info))
    messenger.Send(TXmlMessageLevel::Info, FormatXmlMessage("BOM with encoding %s", encoding_.c_str()));
  if (signature.form == TXmlByteForm::Unsupported) {
    if (messenger.Take(TXmlMessageLevel::Fail))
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
  // The declaration is read behind the byte-order mark.
  const std::string name = LeadingDeclaredEncoding(head.substr(markLength_));
  declared_ = DeclaredEncodingOf(name);
  ReportDeclared(messenger, name, declared_);
  // When no decoder is declared, the text is read as UTF-8.
  codePage_ = declared_.decoder ? declared_.codePage : kCodePageUtf8;
}

// UTF-8 can be decoded in parts because Decode holds back a trailing incomplete sequence. A
// single-byte page has no such sequences.
bool TXmlTextDecoder::DecodesInParts() const { return !declared_.decoder || declared_.decoder->IsSingleByte(); }

TXmlTextDecoder::TPart TXmlTextDecoder::Decode(std::string_view bytes, bool last, std::string& out) {
  out.clear();
  // By default every byte is used. asIs is false until UTF-8 proves valid.
  TPart part{bytes.size(), false};
  if (IsUtf16(form_)) {
    // Unless last, a trailing incomplete UTF-16 unit is left out of used, so that it comes again
    // at the front of the next part.
    if (!last) part.used = Utf16CompleteEnd(bytes, form_ == TXmlByteForm::Utf16BE);
    Note(DecodeUtf16(bytes.substr(0, part.used), form_ == TXmlByteForm::Utf16BE, out));
  } else if (declared_.decoder) {
    // A declared decoder takes every byte of the part, so used stays at bytes.size().
    declared_.decoder->Decode(bytes, out);
  } else {
    if (!last) part.used = Utf8CompleteEnd(bytes);
    const std::string_view used = bytes.substr(0, part.used);
    // Valid UTF-8 is handed back as the bytes themselves, and out stays empty.
    part.asIs = FirstInvalidUtf8(used) == std::string_view::npos;
    if (!part.asIs) Note(RepairUtf8(used, out));
  }
  // No XML text holds a NUL character: it becomes U+FFFD, so no value is cut short there.
  const std::string_view text = part.asIs ? bytes.substr(0, part.used) : std::string_view(out);
  // The check runs before NUL replacement, so refPos_ counts in the same unreplaced text positions
  // as textLength_.
  CheckCharRefs(text);
  if (std::memchr(text.data(), '\0', text.size())) {
    // The replacement writes into out, so text that was used as-is is copied there first.
    if (part.asIs) out.assign(text);
    part.asIs = false;
    // NUL becomes the three-byte U+FFFD. textLength_ therefore advances by the length before
    // replacement, which keeps later positions in terms of the text as read.
    const size_t textBefore = text.size();
    TDecodeProblems nuls = ReplaceNulChars(out);
    // Turns the position within this part into a position within the whole text.
    nuls.firstPos += textLength_;
    if (!nulls_.count) nulls_.firstPos = nuls.firstPos;
    nulls_.count += nuls.count;
    textLength_ += textBefore;
  } else {
    textLength_ += text.size();
  }
  // Added after Note, so a problem position inside the part is offset from where the part began.
  decoded_ += part.used;
  return part;
}

void TXmlTextDecoder::Note(const TDecodeProblems& problems) {
  if (!problems.count) return;
  // Only the first position is kept; later problems only add to the count.
  if (!replaced_.count) replaced_.firstPos = decoded_ + problems.firstPos;
  replaced_.count += problems.count;
}

void TXmlTextDecoder::CheckCharRefs(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    if (!inRef_) {
      // Outside a reference, the scan jumps straight to the next "&".
      const void* amp = std::memchr(text.data() + i, '&', text.size() - i);
      if (!amp) return;
      i = static_cast<size_t>(static_cast<const char*>(amp) - text.data());
      inRef_ = true;
      refPos_ = textLength_ + i;
      refScan_ = {};
      ++i;
      continue;
    }
    // inRef_ and refScan_ outlive the call, so a reference cut at the end of a part goes on with
    // the first character of the next.
    switch (refScan_.Feed(text[i])) {
      case TXmlCharRefScan::TStep::Open:
        ++i;
        break;
      case TXmlCharRefScan::TStep::Done:
        // Only a completed reference whose number names no character is counted.
        if (!refScan_.Result().valid) {
          if (!invalidRefs_.count) invalidRefs_.firstPos = refPos_;
          ++invalidRefs_.count;
        }
        inRef_ = false;
        ++i;
        break;
      case TXmlCharRefScan::TStep::NoRef:
        inRef_ = false;  // the character is read again: it may open the next reference
        break;
    }
  }
}

void TXmlTextDecoder::Finish() {
  // Each report gives just the first position and the total count, so a file with many faults
  // sends at most three messages here.
  if (replaced_.count && messenger_.Take(TXmlMessageLevel::Warn))
    messenger_.Send(TXmlMessageLevel::Warn,
                    FormatXmlMessage("invalid %s at pos %zu: %zu sequence(s) replaced by U+FFFD",
                                     IsUtf16(form_) ? "UTF-16" : "UTF-8", replaced_.firstPos, replaced_.count));
  if (nulls_.count && messenger_.Take(TXmlMessageLevel::Warn))
    messenger_.Send(TXmlMessageLevel::Warn, FormatXmlMessage("NUL character at pos %zu: %zu replaced by U+FFFD",
                                                             nulls_.firstPos, nulls_.count));
  if (invalidRefs_.count && messenger_.Take(TXmlMessageLevel::Warn))
    messenger_.Send(TXmlMessageLevel::Warn,
                    FormatXmlMessage("invalid character reference at pos %zu: %zu reference(s) to no character",
                                     invalidRefs_.firstPos, invalidRefs_.count));
}

}  // namespace pentra
