// [Database] BusyTimeout: how long a write waits for another program's lock, in seconds.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "settings/SettingsConfig.h"

namespace pentra {
namespace {

TEST(BusyTimeoutSettingTest, SecondsFromTheFileAtLeastOne) {
  const struct {
    std::string file;
    int seconds;
  } cases[] = {
      {"", 5},
      {"[Database]\nBusyTimeout=120\n", 120},
      {"[Database]\nBusyTimeout=0\n", 1},
      {"[Database]\nBusyTimeout=soon\n", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    testing::TempDir dir;
    if (!c.file.empty()) dir.Write("config.ini", c.file);
    EXPECT_EQ(TConfigSettings::Read(dir.Path("config.ini")).BusyTimeoutSeconds, c.seconds);
  }
}

}  // namespace
}  // namespace pentra
