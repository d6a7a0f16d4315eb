#pragma once
// The UTF-8 text of an XML file, read and decoded a block at a time while a tokenizer reads
// on: the same text, by the same rules, as a document loaded whole (see TXmlTextDecoder).
// A compressed file is unpacked as it is read (see TFileBytes); compressed data that fails
// ends the text there, a failure the messenger hears. The text stays where it is while it is
// read; what the reader has passed is released.
#include <memory>
#include <string>

#include "xml/FileBytes.h"
#include "xml/XmlMessages.h"
#include "xml/XmlTextDecoder.h"
#include "xml/XmlTokenizer.h"
#include "xmlsource/StreamSizes.h"
#include "xmlsource/TextConveyor.h"

namespace pentra {

class TXmlFileText : public TXmlTextFeed {
public:
  // Opens the file and decides its decoding from its head; raises the file system's error
  // when it cannot be read.
  TXmlFileText(const std::string& path, const TXmlMessenger& messenger, const TXmlStreamSizes& sizes = {});

  // Whether the text can be decoded in parts (see TXmlTextDecoder); a file without text
  // (TXmlTextDecoder::HasText) is an empty text.
  bool DecodesInParts() const { return decoder_.DecodesInParts(); }

  const char* Begin() const { return conveyor_->Begin(); }
  const char* End() const { return conveyor_->End(); }
  bool Extend(const char*& end) override;
  void GiveUp(const char* upTo) override { conveyor_->Release(upTo); }
  // Decodes the rest of the file without keeping its text, once the reader has stopped
  // short of the end: what the decoding replaces is known for the whole file.
  void DecodeRest();

private:
  std::string ReadHead();
  size_t Read(char* into, size_t n);

  TFileBytes file_;
  const TXmlMessenger& messenger_;
  size_t blockBytes_;
  bool atFileEnd_ = false;
  std::string head_;  // the bytes that decide the decoding, until they are text
  TXmlTextDecoder decoder_;
  std::unique_ptr<TTextConveyor> conveyor_;
  size_t held_ = 0;   // bytes read behind the text's end that wait for the rest of a character
  bool ended_ = false;
  std::string decoded_;
};

}  // namespace pentra
