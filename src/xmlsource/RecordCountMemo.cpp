#include "xmlsource/RecordCountMemo.h"

#include <mutex>

namespace pentra {

namespace {

struct TCounted {
  std::weak_ptr<const TXmlDocument> document;
  TXmlElement container;
  TXmlStringId name = 0;
  size_t count = 0;
};

}  // namespace

size_t CountRecords(const std::shared_ptr<const TXmlDocument>& document, const TXmlElement& container,
                    TXmlStringId foldedName, const TNamedChildCursor& first) {
  static std::mutex lock;
  static TCounted counted;
  {
    std::lock_guard guard(lock);
    if (document && counted.document.lock() == document && counted.container == container &&
        counted.name == foldedName)
      return counted.count;
  }
  const size_t count = first.CountRemaining();
  std::lock_guard guard(lock);
  counted = {document, container, foldedName, count};
  return count;
}

}  // namespace pentra
