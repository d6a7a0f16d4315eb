#pragma once
// The settings of "config.ini" as the running program uses them: read once at start-up;
// until then (and in tests) every setting has its default.
#include "settings/SettingsConfig.h"

namespace pentra {

const TConfigSettings& ProgramConfig();
// Reads the file and hands the settings that other modules keep to them (the default
// field type of created tables).
void LoadProgramConfig(const std::string& path = TConfigSettings::DefaultPath());

}  // namespace pentra
