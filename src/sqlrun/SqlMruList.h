#pragma once
// The recent SQL files of the query window, newest first.
#include "settings/MruList.h"

namespace pentra {

class TSqlMruList : public TMruList {
public:
  static constexpr const char* kListName = "SqlFileList";
  explicit TSqlMruList(TRegistryStore& store) : TMruList(store, kListName) {}
};

}  // namespace pentra
