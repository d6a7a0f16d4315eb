// The settings of config.ini as the running program takes them at start-up.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "db/DefaultFieldType.h"
#include "settings/ProgramConfig.h"

namespace pentra {
namespace {

TEST(ProgramConfigTest, StartUpHandsTheSettingsToTheirModules) {
  testing::TempDir dir;
  EXPECT_FALSE(ProgramConfig().NotCreateEmptyExportFile);  // defaults until loaded
  LoadProgramConfig(dir.Write("config.ini", "[DBImport]\r\nDefaultFieldType=TEXT\r\n"
                                            "[DBExport]\r\nNotCreateEmptyExportFile=1\r\n"));
  EXPECT_EQ(DefaultFieldTypeSetting(), "TEXT");
  EXPECT_TRUE(ProgramConfig().NotCreateEmptyExportFile);

  // A missing file leaves every default, the other modules' included.
  LoadProgramConfig(dir.Path("missing.ini"));
  EXPECT_EQ(DefaultFieldTypeSetting(), "");
  EXPECT_FALSE(ProgramConfig().NotCreateEmptyExportFile);
}

}  // namespace
}  // namespace pentra
