/*
 * Reads the ini file into a settings value, starting from the struct's defaults so a missing file
 * or key keeps them, and writes back the one editable key.
 */
#include "settings/SettingsConfig.h"

#include <filesystem>

#include "app/FileUtils.h"
#include "app/IniFile.h"

namespace pentra {

namespace {

int ReadBufferSetting(const TIniFile& ini) {
  constexpr int kDefault = TConfigSettings::kDefaultReadBuffer;
  int value = ini.ReadInteger("DBRead", "ReadBuffer", kDefault);
  // [Unload] is consulted only when [DBRead] gives 50 or is absent, so an explicit 50 under
  // [DBRead] still falls back.
  if (value == kDefault) value = ini.ReadInteger("Unload", "ReadBuffer", kDefault);
  return value >= 1 && value <= 65535 ? value : kDefault;
}

}  // namespace

std::string TConfigSettings::DefaultPath() { return ApplicationDataFolder() + "/config.ini"; }

TConfigSettings TConfigSettings::Read(const std::string& path) {
  TConfigSettings settings;
  std::error_code error;
  // A missing path, or one whose check fails and sets error instead of throwing, returns all
  // defaults without opening the file.
  if (!std::filesystem::exists(path, error)) return settings;
  const TIniFile ini(path);
  settings.DefaultFieldType = ini.ReadString("DBImport", "DefaultFieldType");
  settings.ReadBuffer = ReadBufferSetting(ini);
  settings.NotCreateEmptyExportFile = ini.ReadBool("DBExport", "NotCreateEmptyExportFile", false);
  settings.VersionCheckUrl = ini.ReadString("Service", "VersionCheckUrl");
  settings.ReportUrl = ini.ReadString("Service", "ReportUrl");
  settings.HomePage = ini.ReadString("Service", "HomePage");
  settings.NewsPage = ini.ReadString("Service", "NewsPage");
  settings.SupportEmail = ini.ReadString("Service", "SupportEmail");
  // Each timeout keeps its current default when absent and is raised to at least 1, so 0 or a
  // negative value becomes 1 second.
  settings.WebLimits.connectTimeoutSeconds =
      std::max(1, ini.ReadInteger("Network", "ConnectTimeout", static_cast<int>(settings.WebLimits.connectTimeoutSeconds)));
  settings.WebLimits.lowSpeedSeconds =
      std::max(1, ini.ReadInteger("Network", "LowSpeedTime", static_cast<int>(settings.WebLimits.lowSpeedSeconds)));
  settings.BusyTimeoutSeconds = std::max(1, ini.ReadInteger("Database", "BusyTimeout", settings.BusyTimeoutSeconds));
  return settings;
}

void TConfigSettings::WriteDefaultFieldType(const std::string& path, std::string_view fieldType) {
  TIniFile ini(path);
  ini.WriteString("DBImport", "DefaultFieldType", fieldType);
  ini.UpdateFile();
}

}  // namespace pentra
