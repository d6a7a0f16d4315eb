/*
 * Keeps a most-recently-used list of names in the registry store, under the program key followed
 * by the list name.
 */
#include "settings/MruList.h"

#include <algorithm>

#include "app/RegistryStore.h"

namespace pentra {

TMruList::TMruList(TRegistryStore& store, std::string listName) : store_(store), key_(kProgramKey + listName) {}

// The names are stored as the values "1" (newest) to "10".
std::vector<std::string> TMruList::Items() const {
  std::vector<std::string> items;
  for (size_t i = 1; i <= kMaxItems; ++i) {
    const std::string name = store_.ReadString(key_, std::to_string(i), "");
    if (!name.empty()) items.push_back(name);
  }
  return items;
}

void TMruList::Add(const std::string& fileName) {
  std::vector<std::string> items = Items();
  // An existing copy is removed before the name is inserted at the front, so a reopened name moves
  // to the top instead of appearing twice; the comparison is exact, case included.
  items.erase(std::remove(items.begin(), items.end(), fileName), items.end());
  items.insert(items.begin(), fileName);
  if (items.size() > kMaxItems) items.resize(kMaxItems);
  // Every slot up to kMaxItems is either rewritten or deleted, so no entry from an earlier, longer
  // list survives, and the gaps that Items skips close up.
  for (size_t i = 0; i < kMaxItems; ++i) {
    const std::string name = std::to_string(i + 1);
    if (i < items.size()) {
      store_.WriteString(key_, name, items[i]);
    } else {
      store_.DeleteValue(key_, name);
    }
  }
}

}  // namespace pentra
