#pragma once
// The records of a record path in an XML file, read as a stream: the file's text passes by
// in blocks, and only the current record (or the few a caller keeps) is built, into a
// record document whose string table lives on. Records come in document order, by the rules
// the record path has over a whole document: the chain of first children named by the
// path's steps below the root, and every child element of that container named like the
// record.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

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
  // The records built before are dropped first unless keep is set; the records built are
  // dropped with the stream, whose text they read.
  TXmlElement Next(bool keep = false);
  // Reads on to the end of the text, counting the records left without building them, and
  // decodes what the parse leaves. Raises the parse error of the document reader, if the
  // text has one.
  size_t SkipToEnd();

  // What the text read so far showed.
  bool HasRoot() const;
  // The steps of the container chain entered; all of them when the chain was found.
  size_t StepsFound() const;
  // An attribute of the container is named like the record (a record of its own).
  bool ContainerHasRecordAttribute() const;
  // The problems met, in the order and number a document loaded whole records them.
  TXmlProblems Problems() const;

private:
  class TFilter;

  std::unique_ptr<TFilter> filter_;
};

}  // namespace pentra
