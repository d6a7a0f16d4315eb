#pragma once
// The debug log kept in memory for the log viewer and exception reports, and the set of
// files whose details were already written to it.
#include <mutex>
#include <set>
#include <string>

#include "app/Log.h"

namespace pentra {

class TDebugHelper {
public:
  static constexpr size_t kDebugLogLength = 524288;

  // Created on first use with its memory log attached to "Global" at debug level; the
  // program entry asks for it at start-up.
  static TDebugHelper& Instance();

  TMemoryLogAppender& DebugLog() { return debugLog_; }
  bool IsDescribed(const std::string& path) const;
  void MarkDescribed(const std::string& path);
  // Clears the debug log and the described files.
  void Clear();

private:
  TDebugHelper();

  TMemoryLogAppender debugLog_{kDebugLogLength};
  mutable std::mutex lock_;
  std::set<std::string> describedPaths_;
};

}  // namespace pentra
