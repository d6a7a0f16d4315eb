// The "Options" dialog's choice of the default field type.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "app/IniFile.h"
#include "db/DefaultFieldType.h"
#include "db/SqliteTableCreator.h"
#include "settings/LoadOptions.h"

namespace pentra {
namespace {

using Items = std::vector<std::string>;

// The field-type setting is process-wide state that the creator reads when it is built, so each
// case sets it before constructing TSqliteTableCreator.
TEST(LoadOptionsTest, PreselectsTheItemOfTheCurrentTextColumnType) {
  struct Case {
    const char* setting;
    const char* selected;
  };
  const Case cases[] = {
      {"", "varchar(255)"},                // no override: the creator's built-in type
      {"CLOB", "clob"},                    // matched without regard to case
      {"varchar(255)", "varchar(255)"},
      {"TEXT", ""},                        // outside the two items: the box starts empty
  };
  for (const Case& c : cases) {
    SetDefaultFieldTypeSetting(c.setting);
    const TSqliteTableCreator creator;
    // Items stay the same two choices whatever the setting. Selected is the item equal to the
    // creator's current type regardless of case, so CLOB picks clob, and a type matching neither
    // item leaves it empty.
    const TLoadOptionChoice choice = LoadOptionChoice(creator);
    EXPECT_EQ(choice.Items, (Items{"varchar(255)", "clob"})) << c.setting;
    EXPECT_EQ(choice.Selected, c.selected) << c.setting;
  }
  // Clears the global override so later tests see the creator's built-in type.
  SetDefaultFieldTypeSetting("");
}

// One call both writes the INI key and updates the in-process setting, so a creator built right
// after sees the new type; an empty value clears the key and brings back VARCHAR(255).
TEST(LoadOptionsTest, OkWritesTheTextAtOnceAndEmptyRemovesTheOverride) {
  testing::TempDir dir;
  const std::string config = dir.Write("config.ini", "[DBImport]\r\nDefaultFieldType=TEXT\r\n");
  ApplyDefaultFieldType(config, "clob");
  EXPECT_EQ(TIniFile(config).ReadString("DBImport", "DefaultFieldType"), "clob");
  EXPECT_EQ(DefaultFieldTypeSetting(), "clob");
  EXPECT_EQ(TSqliteTableCreator().DefaultType(), "clob");

  ApplyDefaultFieldType(config, "");
  EXPECT_EQ(TIniFile(config).ReadString("DBImport", "DefaultFieldType"), "");
  EXPECT_EQ(TSqliteTableCreator().DefaultType(), "VARCHAR(255)");
}

}  // namespace
}  // namespace pentra
