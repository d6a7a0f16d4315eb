/*
 * Maps a load type name to its write mode, comparing without regard to case; any other text falls
 * back to Append.
 */
#include "engine/WriteMode.h"

#include "app/TextUtils.h"

namespace pentra {

TWriteMode WriteModeOf(std::string_view loadType) {
  if (SameText(loadType, "replace")) return TWriteMode::Replace;
  if (SameText(loadType, "update")) return TWriteMode::Update;
  if (SameText(loadType, "upsert")) return TWriteMode::Upsert;
  return TWriteMode::Append;
}

}  // namespace pentra
