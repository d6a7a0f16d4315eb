/*
 * Holds a parsed XML document: a string table and a record store that it owns, refilled by every
 * load. Each entry point gathers the raw bytes and hands them to Load. Load clears, lets
 * TXmlTextDecoder detect the encoding and decode to UTF-8, then runs TXmlParser over the text.
 * Navigation goes through the top container record, which exists only once something has been
 * parsed.
 */
#include "xml/XmlDocument.h"

#include <istream>

#include "app/Error.h"
#include "xml/FileBytes.h"
#include "xml/XmlMessages.h"
#include "xml/XmlNodeAccess.h"
#include "xml/XmlParser.h"
#include "xml/XmlStore.h"
#include "xml/XmlTextDecoder.h"

namespace pentra {

TXmlDocument::TXmlDocument()
    : strings_(std::make_unique<TXmlStringTable>()), store_(std::make_unique<TXmlStore>()) {}

TXmlDocument::~TXmlDocument() = default;

void TXmlDocument::SetOnDebugMessage(TDebugMessageHandler handler) { onDebugMessage_ = std::move(handler); }

// Encoding, code page and problems are reset as well, so nothing from an earlier load survives.
void TXmlDocument::Clear() {
  strings_->Clear();
  store_->Clear();
  encoding_.clear();
  codePage_ = 0;
  problems_ = {};
}

// A compressed file is unpacked as it is read; damaged data ends the text where it starts
// and is the load's failure.
void TXmlDocument::LoadFromFile(const std::string& path) {
  TFileBytes file(path);
  std::string bytes;
  // a plain file's content fits its size, the end seen with one byte to spare
  const bool plain = file.Compression() == TCompression::None;
  // A plain 1000-byte file gets capacity 1001. After 1000 bytes, ReadRest still has 1 byte of
  // room, reads 0 and stops without growing. A compressed file's size is guessed at eight times
  // its packed size.
  bytes.reserve(static_cast<size_t>(plain ? file.FileSize() + 1 : 8 * file.FileSize()));
  AdviseHugePages(bytes.data(), bytes.capacity());
  std::string failure;
  // The returned flag is not needed: the failure text carries the fault, and the text before it is
  // still parsed.
  file.ReadRest(bytes, failure);
  Load(std::move(bytes), failure);
}

void TXmlDocument::LoadFromStream(std::istream& stream) {
  std::string bytes;
  std::streampos start = stream.tellg();
  // A seekable stream is measured from its current position to the end and read in one call;
  // gcount trims a short read.
  if (start != std::streampos(-1) && stream.seekg(0, std::ios::end)) {
    std::streamoff size = stream.tellg() - start;
    stream.seekg(start);
    bytes.reserve(static_cast<size_t>(size));
    AdviseHugePages(bytes.data(), bytes.capacity());
    bytes.resize(static_cast<size_t>(size));
    stream.read(bytes.data(), size);
    bytes.resize(static_cast<size_t>(stream.gcount()));
  } else {
    // Clears the failure left by tellg or seekg before reading in chunks.
    stream.clear();
    char chunk[65536];
    while (stream.read(chunk, sizeof chunk) || stream.gcount() > 0) bytes.append(chunk, stream.gcount());
  }
  Load(std::move(bytes));
}

void TXmlDocument::LoadFromBytes(std::string_view bytes) { Load(std::string(bytes)); }

// Decodes the bytes to UTF-8 (encoding detection, declared code page) and parses them.
void TXmlDocument::Load(std::string bytes, const std::string& readFailure) {
  Clear();
  TXmlMessenger messenger(*this, onDebugMessage_, problems_);
  // A read failure is reported first, but decoding and parsing still go on with the bytes that
  // were read.
  if (!readFailure.empty()) messenger.Send(TXmlMessageLevel::Fail, readFailure);
  TXmlTextDecoder decoder(bytes, messenger);
  encoding_ = decoder.Encoding();
  codePage_ = decoder.CodePage();
  if (!decoder.HasText()) return;

  std::string& text = store_->text;
  const std::string_view body = std::string_view(bytes).substr(decoder.MarkLength());
  // When the body needs no change, the original buffer minus its mark becomes the text, so no
  // second copy is made.
  if (decoder.Decode(body, true, text).asIs) {
    bytes.erase(0, decoder.MarkLength());
    text.swap(bytes);
  }
  // Drops the raw bytes before parsing.
  bytes = std::string();
  decoder.Finish();
  // Clearing before raising leaves the document empty rather than holding text that cannot be
  // parsed.
  if (text.size() > UINT32_MAX) {
    Clear();
    throw Error("XML document too large: more than 4294967295 bytes of text");
  }
  TXmlParser(*store_, *strings_, messenger).Parse();
}

TXmlContainerNode TXmlDocument::Top() const {
  // An empty store has no document record, so a null container is returned.
  if (store_->words.Size() == 0) return {};
  return TXmlNodeAccess::Container(this, xmlrec::kDocumentRecord, 0);
}

TXmlElement TXmlDocument::Root() const {
  // Skips top-level nodes that are not elements, such as comments and processing instructions.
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
