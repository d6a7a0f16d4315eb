/*
 * Holds one function-local settings object, all defaults until LoadProgramConfig overwrites it
 * from the file and passes its default field type on.
 */
#include "settings/ProgramConfig.h"

#include "db/DefaultFieldType.h"

namespace pentra {

namespace {

TConfigSettings& Settings() {
  static TConfigSettings settings;
  return settings;
}

}  // namespace

const TConfigSettings& ProgramConfig() { return Settings(); }

void LoadProgramConfig(const std::string& path) {
  Settings() = TConfigSettings::Read(path);
  SetDefaultFieldTypeSetting(Settings().DefaultFieldType);
}

}  // namespace pentra
