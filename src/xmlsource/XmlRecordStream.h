#pragma once
// The records of a record path in an XML file, read as a stream: the file's text passes by
// in blocks, and only the current record is built, into a record document whose string table
// lives on; nothing outside a record is kept. Records come in document order, by the rules
// the record path has over a whole document: every element the path's steps reach below the
// root, under every container of each step.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "xml/XmlDocument.h"
#include "xmlsource/RecordPath.h"
#include "xmlsource/StreamSizes.h"

namespace pentra {

class TXmlRecordStream {
public:
  // Reads the file's records of path (which must have records) into document, whose string
  // table then knows the folded names of the path. Parse messages go to the handler as they
  // come (the decoding's last).
  TXmlRecordStream(const std::string& file, const TRecordPath& path, TXmlDocument& document,
                   const TXmlStreamSizes& sizes = {},
                   const TXmlDocument::TDebugMessageHandler& handler = nullptr);
  ~TXmlRecordStream();

  // Whether the file's text can be read in parts (not for a multi-byte code page).
  bool DecodesInParts() const;
  // Once the flag is set, the stream reads no further: as if the text ended there.
  void StopWhen(const std::atomic<bool>& flag);

  // Builds the next record into the document and returns it; none when no record follows.
  // The record built before is dropped first; the record built is dropped with the stream,
  // whose text it reads.
  TXmlElement Next();
  // Reads on to the end of the text, counting the records left without building them, and
  // decodes what the parse leaves. Raises the parse error of the document reader, if the
  // text has one.
  size_t SkipToEnd();

  // What the text read so far showed.
  bool HasRoot() const;
  // The steps of the container chain entered; all of them when the chain was found.
  size_t StepsFound() const;
  // The names of the containers' children that are the record name under another prefix.
  std::vector<std::string> OtherPrefixNames() const;
  // The problems met, in the order and number a document loaded whole records them.
  TXmlProblems Problems() const;

private:
  class TFilter;

  std::unique_ptr<TFilter> filter_;
};

}  // namespace pentra
