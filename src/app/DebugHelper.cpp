/*
 * A single process-wide instance owns a debug-level memory log and a mutex-guarded set of paths
 * already described. The log is attached to the global log when the instance is first built.
 */
#include "app/DebugHelper.h"

namespace pentra {

TDebugHelper::TDebugHelper() {
  debugLog_.SetDebugLevel();
  TLog::Global().AddAppender(&debugLog_);
}

TDebugHelper& TDebugHelper::Instance() {
  static TDebugHelper helper;
  return helper;
}

bool TDebugHelper::IsDescribed(const std::string& path) const {
  std::lock_guard guard(lock_);
  return describedPaths_.contains(path);
}

void TDebugHelper::MarkDescribed(const std::string& path) {
  std::lock_guard guard(lock_);
  describedPaths_.insert(path);
}

void TDebugHelper::Clear() {
  // The memory log is cleared outside the lock; lock_ guards only the path set.
  debugLog_.Clear();
  std::lock_guard guard(lock_);
  describedPaths_.clear();
}

}  // namespace pentra
