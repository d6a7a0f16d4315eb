/*
 * Holds up to kMaxDocuments parsed documents in insertion order, found by a linear search on path
 * and used while the file stamp matches. GetDocument checks the cache under the lock, parses
 * outside it, then stores the result under the lock again.
 */
#include "xmlsource/XmlDocCache.h"

#include <algorithm>

#include "app/Log.h"

namespace pentra {

TXmlDocCache& TXmlDocCache::Global() {
  static TXmlDocCache cache;
  return cache;
}

TXmlDocCache::Entry* TXmlDocCache::Find(const std::string& path) {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& entry) { return entry.path == path; });
  return found == entries_.end() ? nullptr : &*found;
}

std::shared_ptr<const TXmlDocument> TXmlDocCache::GetDocument(const std::string& path) {
  const TFileStamp stamp = ReadFileStamp(path);
  {
    std::lock_guard guard(lock_);
    if (const Entry* entry = Find(path); entry && entry->stamp == stamp) return entry->document;
  }

  // Parse outside the lock: other files stay available meanwhile.
  auto document = std::make_shared<TXmlDocument>();
  try {
    document->LoadFromFile(path);
  } catch (...) {
    std::lock_guard guard(lock_);
    // A failed load also removes an older entry for the path, so a stale document is not served
    // afterwards.
    std::erase_if(entries_, [&](const Entry& entry) { return entry.path == path; });
    throw;
  }
  TLog::Global().Debug("TXmlDocCache.GetDocument: parsed " + path);

  std::lock_guard guard(lock_);
  // Another thread may have stored this path while this one parsed; that entry is overwritten with
  // this parse.
  if (Entry* entry = Find(path)) {  // a changed file keeps its place in the order
    entry->stamp = stamp;
    entry->document = document;
    return document;
  }
  // When full, the first entry, which is the oldest inserted, is dropped.
  if (entries_.size() >= kMaxDocuments) entries_.erase(entries_.begin());
  entries_.push_back({path, stamp, document});
  return document;
}

size_t TXmlDocCache::Count() const {
  std::lock_guard guard(lock_);
  return entries_.size();
}

void TXmlDocCache::Clear() {
  std::lock_guard guard(lock_);
  entries_.clear();
}

}  // namespace pentra
