#pragma once
// Parsed XML documents shared by every reader, preview and page, so that an unchanged file
// is parsed once. A document handed out stays valid for as long as its holder keeps it,
// even after the cache dropped or reloaded that file.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "xml/XmlDocument.h"
#include "xmlsource/FileStamp.h"

namespace pentra {

class TXmlDocCache {
public:
  static constexpr size_t kMaxDocuments = 21;

  // The process-wide cache.
  static TXmlDocCache& Global();

  // The parsed document of the file: the cached one while the file is unchanged, else a
  // fresh parse. At most kMaxDocuments are held; the oldest inserted is dropped first. A
  // load that fails raises its error and leaves no entry for the path.
  std::shared_ptr<const TXmlDocument> GetDocument(const std::string& path);

  size_t Count() const;
  void Clear();

private:
  struct Entry {
    std::string path;
    TFileStamp stamp;
    std::shared_ptr<const TXmlDocument> document;
  };
  Entry* Find(const std::string& path);

  mutable std::mutex lock_;
  std::vector<Entry> entries_;  // in insertion order
};

}  // namespace pentra
