#include "xml/XmlDocument.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>

#include "app/Error.h"
#include "xml/CodePages.h"
#include "xml/DeclaredEncoding.h"
#include "xml/XmlEncoding.h"
#include "xml/XmlMessages.h"
#include "xml/XmlNodeAccess.h"
#include "xml/XmlParser.h"
#include "xml/XmlStore.h"

namespace pentra {

namespace {

void ReportReplaced(const TXmlMessenger& messenger, const TDecodeProblems& problems, const char* form) {
  if (problems.count && messenger.Take(TXmlMessageLevel::Warn))
    messenger.Send(TXmlMessageLevel::Warn,
                   FormatXmlMessage("invalid %s at pos %zu: %zu sequence(s) replaced by U+FFFD", form,
                                    problems.firstPos, problems.count));
}

// What the reader tells about a declared encoding that is not simply a page of the table.
void ReportDeclared(const TXmlMessenger& messenger, std::string_view name, const TDeclaredEncoding& declared) {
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
    case TSource::NotEightBit:
      send(TXmlMessageLevel::Warn,
           FormatXmlMessage("encoding \"%s\" cannot hold this 8-bit text, read as utf-8", encoding.c_str()));
      break;
    case TSource::Unknown:
      send(TXmlMessageLevel::Warn, "unknown encoding");
      break;
    case TSource::None:
    case TSource::Table:
      break;
  }
}

}  // namespace

TXmlDocument::TXmlDocument()
    : strings_(std::make_unique<TXmlStringTable>()), store_(std::make_unique<TXmlStore>()) {}

TXmlDocument::~TXmlDocument() = default;

void TXmlDocument::SetOnDebugMessage(TDebugMessageHandler handler) { onDebugMessage_ = std::move(handler); }

void TXmlDocument::Clear() {
  strings_->Clear();
  store_->Clear();
  encoding_.clear();
  codePage_ = 0;
  problems_ = {};
}

void TXmlDocument::LoadFromFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw Error("Cannot open file \"" + path + "\": " + std::strerror(errno));
  LoadFromStream(file);
}

void TXmlDocument::LoadFromStream(std::istream& stream) {
  std::string bytes;
  std::streampos start = stream.tellg();
  if (start != std::streampos(-1) && stream.seekg(0, std::ios::end)) {
    std::streamoff size = stream.tellg() - start;
    stream.seekg(start);
    bytes.reserve(static_cast<size_t>(size));
    AdviseHugePages(bytes.data(), bytes.capacity());
    bytes.resize(static_cast<size_t>(size));
    stream.read(bytes.data(), size);
    bytes.resize(static_cast<size_t>(stream.gcount()));
  } else {
    stream.clear();
    char chunk[65536];
    while (stream.read(chunk, sizeof chunk) || stream.gcount() > 0) bytes.append(chunk, stream.gcount());
  }
  Load(std::move(bytes));
}

void TXmlDocument::LoadFromBytes(std::string_view bytes) { Load(std::string(bytes)); }

// Decodes the bytes to UTF-8 (encoding detection, declared code page) and parses them.
void TXmlDocument::Load(std::string bytes) {
  Clear();
  TXmlMessenger messenger(*this, onDebugMessage_, problems_);
  if (bytes.size() <= 4) {
    if (messenger.Take(TXmlMessageLevel::Warn))
      messenger.Send(TXmlMessageLevel::Warn,
                     FormatXmlMessage("stream terminated prematurely at pos %zu", bytes.size()));
    return;
  }
  TXmlSignature signature = DetectXmlSignature(bytes);
  encoding_ = signature.known ? std::string(signature.encoding) : "utf-8";
  if (!signature.known && messenger.Take(TXmlMessageLevel::Warn)) messenger.Send(TXmlMessageLevel::Warn, "unknown encoding");
  if (signature.bomLength && messenger.Take(TXmlMessageLevel::Info))
    messenger.Send(TXmlMessageLevel::Info, FormatXmlMessage("BOM with encoding %s", encoding_.c_str()));
  if (signature.form == TXmlByteForm::Unsupported) {
    if (messenger.Take(TXmlMessageLevel::Fail))
      messenger.Send(TXmlMessageLevel::Fail, FormatXmlMessage("unsupported encoding (%s)", encoding_.c_str()));
    return;
  }

  std::string& text = store_->text;
  if (signature.form == TXmlByteForm::Utf16LE || signature.form == TXmlByteForm::Utf16BE) {
    // the byte order found stands, whatever the declaration says
    bool bigEndian = signature.form == TXmlByteForm::Utf16BE;
    codePage_ = bigEndian ? kCodePageUtf16BE : kCodePageUtf16LE;
    ReportReplaced(messenger, DecodeUtf16(std::string_view(bytes).substr(signature.bomLength), bigEndian, text),
                   "UTF-16");
    bytes = std::string();
  } else {
    bytes.erase(0, signature.bomLength);
    const std::string name = LeadingDeclaredEncoding(bytes);
    const TDeclaredEncoding declared = DeclaredEncodingOf(name);
    ReportDeclared(messenger, name, declared);
    if (declared.decoder) {
      codePage_ = declared.codePage;
      declared.decoder->Decode(bytes, text);
    } else {
      codePage_ = kCodePageUtf8;
      text.swap(bytes);
      ReportReplaced(messenger, RepairUtf8(text), "UTF-8");
    }
  }
  if (const TDecodeProblems nuls = ReplaceNulChars(text); nuls.count && messenger.Take(TXmlMessageLevel::Warn)) {
    messenger.Send(TXmlMessageLevel::Warn, FormatXmlMessage("NUL character at pos %zu: %zu replaced by U+FFFD",
                                                            nuls.firstPos, nuls.count));
  }
  if (text.size() > UINT32_MAX) {
    Clear();
    throw Error("XML document too large: more than 4294967295 bytes of text");
  }
  TXmlParser(*store_, *strings_, messenger).Parse();
}

TXmlContainerNode TXmlDocument::Top() const {
  if (store_->words.Size() == 0) return {};
  return TXmlNodeAccess::Container(this, xmlrec::kDocumentRecord, 0);
}

TXmlElement TXmlDocument::Root() const {
  for (TXmlNode n = FirstNode(); n; n = n.NextSibling())
    if (TXmlElement e = AsElement(n)) return e;
  return {};
}

size_t TXmlDocument::NodeCount() const { return Top().NodeCount(); }
TXmlNode TXmlDocument::GetNodes(size_t i) const { return Top().GetNodes(i); }
TXmlNode TXmlDocument::FirstNode() const { return Top().FirstNode(); }
size_t TXmlDocument::RootContainerCount() const { return Top().ContainerCount(); }
TXmlContainerNode TXmlDocument::GetRootContainers(size_t i) const { return Top().GetContainers(i); }
size_t TXmlDocument::ElementCount() const { return store_->elementCount; }

}  // namespace pentra
