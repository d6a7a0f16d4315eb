/*
 * Checks how program settings are read and written. TConfigSettings::Read parses config.ini,
 * matching section and key names regardless of case and trimming values, and falls back to
 * defaults for missing or invalid entries. It can also write the default field type back into the
 * existing file and locate that file under XDG_DATA_HOME. TAppSettings keeps flags in a
 * TIniRegistryStore, with RegistryFlag and the CheckUpdateDate helpers converting between stored
 * text and values.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "TempDir.h"
#include "app/RegistryStore.h"
#include "settings/SettingsApp.h"
#include "settings/SettingsConfig.h"

namespace pentra {
namespace {

TEST(ConfigSettingsTest, AMissingFileGivesTheDefaults) {
  testing::TempDir dir;
  const TConfigSettings settings = TConfigSettings::Read(dir.Path("config.ini"));
  EXPECT_EQ(settings.DefaultFieldType, "");
  EXPECT_EQ(settings.ReadBuffer, 50);
  EXPECT_FALSE(settings.NotCreateEmptyExportFile);
  EXPECT_EQ(settings.VersionCheckUrl, "");
  // Reading a missing file must not create it.
  EXPECT_FALSE(std::filesystem::exists(dir.Path("config.ini")));
}

// The lowercase section and key and the spaces around TEXT show loose matching and trimming; CRLF
// and LF line ends are mixed in one file.
TEST(ConfigSettingsTest, EverySettingIsReadFromItsSection) {
  testing::TempDir dir;
  const std::string path = dir.Write("config.ini",
                                     "[dbimport]\r\ndefaultfieldtype = TEXT \r\n"
                                     "[DBExport]\nNotCreateEmptyExportFile=1\n"
                                     "[Service]\nVersionCheckUrl=https://example.org/versioncheck.php\n"
                                     "ReportUrl=https://example.org/report\nHomePage=https://example.org\n"
                                     "SupportEmail=help@example.org\n");
  const TConfigSettings settings = TConfigSettings::Read(path);
  EXPECT_EQ(settings.DefaultFieldType, "TEXT");
  EXPECT_TRUE(settings.NotCreateEmptyExportFile);
  EXPECT_EQ(settings.VersionCheckUrl, "https://example.org/versioncheck.php");
  EXPECT_EQ(settings.ReportUrl, "https://example.org/report");
  EXPECT_EQ(settings.HomePage, "https://example.org");
  EXPECT_EQ(settings.SupportEmail, "help@example.org");
}

// [DBRead] at 100 wins over [Unload] at 200, yet [DBRead] at 50 gives way to [Unload] at 70, and
// [Unload] alone is used too. Zero, 65536, negatives and non-numbers fall back to 50, while 65535
// is kept.
TEST(ConfigSettingsTest, ReadBufferFallsBackAndStaysInRange) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"", 50},
      {"[DBRead]\nReadBuffer=100\n[Unload]\nReadBuffer=200\n", 100},
      {"[Unload]\nReadBuffer=200\n", 200},
      {"[DBRead]\nReadBuffer=50\n[Unload]\nReadBuffer=70\n", 70},
      {"[DBRead]\nReadBuffer=0\n", 50},
      {"[DBRead]\nReadBuffer=65535\n", 65535},
      {"[DBRead]\nReadBuffer=65536\n", 50},
      {"[Unload]\nReadBuffer=-5\n", 50},
      {"[DBRead]\nReadBuffer=many\n", 50},
  };
  for (const auto& [text, buffer] : cases) {
    testing::TempDir dir;
    EXPECT_EQ(TConfigSettings::Read(dir.Write("config.ini", text)).ReadBuffer, buffer) << text;
  }
}

TEST(ConfigSettingsTest, DefaultFieldTypeIsWrittenInPlace) {
  testing::TempDir dir;
  const std::string path = dir.Write("config.ini", "; mine\r\n[Service]\r\nHomePage=https://example.org\r\n");
  TConfigSettings::WriteDefaultFieldType(path, "clob");
  EXPECT_EQ(TConfigSettings::Read(path).DefaultFieldType, "clob");
  EXPECT_EQ(TConfigSettings::Read(path).HomePage, "https://example.org");
  // The first 8 bytes are exactly the comment line with its CRLF, so the file is edited in place
  // rather than rewritten from scratch.
  EXPECT_EQ(dir.Read("config.ini").substr(0, 8), "; mine\r\n");
  TConfigSettings::WriteDefaultFieldType(path, "");
  EXPECT_EQ(TConfigSettings::Read(path).DefaultFieldType, "");
}

// The variable is restored before any expectation runs, so a failure cannot leave the process
// environment changed; DefaultPath also creates the program folder beneath it.
TEST(ConfigSettingsTest, TheFileLivesInTheApplicationDataFolder) {
  testing::TempDir dir;
  const char* saved = std::getenv("XDG_DATA_HOME");
  const std::string savedValue = saved ? saved : "";
  setenv("XDG_DATA_HOME", dir.Path("data").c_str(), 1);
  const std::string path = TConfigSettings::DefaultPath();
  if (saved) setenv("XDG_DATA_HOME", savedValue.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(path, dir.Path("data/Pentravisor/config.ini"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path("data/Pentravisor")));
}

// Any number other than zero reads true, fractions and surrounding spaces included, as does "true"
// in any case; other words, a lone T, trailing text after a number and empty text read false.
TEST(AppSettingsTest, FlagsReadTrueForNonZeroNumbersAndTrue) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"-1", true}, {"1", true},  {"2", true},      {"0.5", true},   {"True", true}, {"TRUE", true},
      {"true", true}, {" -1 ", true}, {"0", false}, {"0.0", false}, {"False", false}, {"", false},
      {"yes", false}, {"T", false}, {"1x", false},
  };
  for (const auto& [text, flag] : cases) EXPECT_EQ(RegistryFlag(text), flag) << text;
}

TEST(AppSettingsTest, NotShowLaunchIsWrittenAsMinusOneOrZero) {
  testing::TempDir dir;
  TIniRegistryStore store(dir.Path("registry.ini"));
  TAppSettings settings(store);
  // A fresh store holds no value, so the flag reads false.
  EXPECT_FALSE(settings.NotShowLaunch());
  // Reading a missing value creates it empty.
  EXPECT_TRUE(store.ValueExists(TAppSettings::kKey, "NotShowLaunch"));
  EXPECT_EQ(store.ReadString(TAppSettings::kKey, "NotShowLaunch", "<none>"), "");
  settings.SetNotShowLaunch(true);
  EXPECT_EQ(store.ReadString(TAppSettings::kKey, "NotShowLaunch", ""), "-1");
  // A new TAppSettings over the same store reads -1 as true, so the value lives in the store, not
  // in the object.
  EXPECT_TRUE(TAppSettings(store).NotShowLaunch());
  settings.SetNotShowLaunch(false);
  EXPECT_EQ(store.ReadString(TAppSettings::kKey, "NotShowLaunch", ""), "0");
  EXPECT_FALSE(settings.NotShowLaunch());
}

// Only eight digits in year, month, day order are accepted, and the calendar is checked: a leap
// day passes in a leap year but not in a common one, and month 13 is refused.
TEST(AppSettingsTest, CheckUpdateDateIsYearMonthDay) {
  using namespace std::chrono;
  EXPECT_EQ(ParseCheckUpdateDate("20260312"), year(2026) / March / 12);
  EXPECT_EQ(ParseCheckUpdateDate("20240229"), year(2024) / February / 29);
  for (const std::string bad : {"2026031", "20261301", "20250229", "2026-3-1", "", "abcdefgh"})
    EXPECT_EQ(ParseCheckUpdateDate(bad), std::nullopt) << bad;
  EXPECT_EQ(FormatCheckUpdateDate(year(2026) / January / 5), "20260105");
}

}  // namespace
}  // namespace pentra
