#include "engine/WriteMode.h"

#include "app/TextUtils.h"

namespace pentra {

TWriteMode WriteModeOf(std::string_view importMode) {
  if (SameText(importMode, "replace")) return TWriteMode::Replace;
  if (SameText(importMode, "update")) return TWriteMode::Update;
  if (SameText(importMode, "upsert")) return TWriteMode::Upsert;
  return TWriteMode::Append;
}

}  // namespace pentra
