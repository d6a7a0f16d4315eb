/*
 * Holds the DefaultFieldType setting in one process-wide value behind a mutex, so the settings
 * code and readers may be on different threads; reads return a copy.
 */
#include "db/DefaultFieldType.h"

#include <mutex>

namespace pentra {

namespace {

struct TSetting {
  std::mutex lock;
  std::string value;
};

TSetting& Setting() {
  static TSetting setting;
  return setting;
}

}  // namespace

std::string DefaultFieldTypeSetting() {
  std::lock_guard guard(Setting().lock);
  return Setting().value;
}

void SetDefaultFieldTypeSetting(std::string type) {
  std::lock_guard guard(Setting().lock);
  Setting().value = std::move(type);
}

}  // namespace pentra
