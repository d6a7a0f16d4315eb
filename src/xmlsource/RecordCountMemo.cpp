/*
 * Keeps one process-wide memo under a mutex and compares the document and steps on each call.
 */
#include "xmlsource/RecordCountMemo.h"

#include <mutex>

namespace pentra {

namespace {

struct TCounted {
  std::weak_ptr<const TXmlDocument> document;
  std::vector<TXmlStringId> steps;
  size_t count = 0;
};

}  // namespace

size_t CountRecords(const std::shared_ptr<const TXmlDocument>& document, const std::vector<TXmlStringId>& steps,
                    const TElementPathCursor& first) {
  static std::mutex lock;
  static TCounted counted;
  {
    std::lock_guard guard(lock);
    // A null document never hits the memo, and an expired weak pointer locks to null, so it never
    // equals a live document.
    if (document && counted.document.lock() == document && counted.steps == steps) return counted.count;
  }
  // Counting runs outside the lock, so two threads may both count; the later one stores its
  // result.
  const size_t count = first.CountRemaining();
  std::lock_guard guard(lock);
  counted = {document, steps, count};
  return count;
}

}  // namespace pentra
