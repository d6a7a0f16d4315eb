/*
 * Builds the Options dialog's choice from a table creator, and applies the chosen default field
 * type both to the config file and to the running setting.
 */
#include "settings/LoadOptions.h"

#include "app/TextUtils.h"
#include "db/DefaultFieldType.h"
#include "db/TableCreator.h"
#include "settings/SettingsConfig.h"

namespace pentra {

TLoadOptionChoice LoadOptionChoice(const TTableCreator& creator) {
  TLoadOptionChoice choice;
  choice.Items = creator.TypeModes();
  for (const std::string& item : choice.Items)
    if (SameText(item, creator.DefaultType())) choice.Selected = item;
  return choice;
}

void ApplyDefaultFieldType(const std::string& configPath, const std::string& fieldType) {
  TConfigSettings::WriteDefaultFieldType(configPath, fieldType);
  SetDefaultFieldTypeSetting(fieldType);
}

}  // namespace pentra
