#pragma once
// The settings of "config.ini" in the application data folder. They are read once when the
// program starts; only "DefaultFieldType" is ever written. ([Security] CipherKey belongs to
// the password cipher, which reads it itself.)
#include <string>
#include <string_view>

#include "net/WebRequest.h"

namespace pentra {

struct TConfigSettings {
  static constexpr int kDefaultReadBuffer = 50;

  // [DBImport] DefaultFieldType: the column type of text columns of created tables; empty
  // leaves the table creator's own type.
  std::string DefaultFieldType;
  // [DBRead] ReadBuffer (50 falls back to [Unload] ReadBuffer); outside 1..65535 it is 50.
  int ReadBuffer = kDefaultReadBuffer;
  // [DBExport] NotCreateEmptyExportFile: no output file for a run without source rows.
  bool NotCreateEmptyExportFile = false;
  // [Service]: the vendor's addresses, empty when the build has none. An empty
  // VersionCheckUrl means no update is ever available; an empty ReportUrl saves reports.
  std::string VersionCheckUrl;
  std::string ReportUrl;
  std::string HomePage;
  std::string NewsPage;  // the update window's link when no update is available
  std::string SupportEmail;
  // [Network] ConnectTimeout and LowSpeedTime, in seconds: a download that cannot connect
  // in time, or moves under 1 byte a second for that long, fails instead of hanging a run.
  TWebLimits WebLimits;
  // [Database] BusyTimeout, in seconds (at least 1): how long an import or a script waits for
  // another program's write to the database before it gives up.
  int BusyTimeoutSeconds = 5;

  // "config.ini" in the application data folder, which is created when missing (raises
  // "Cannot create ..." when it can not be).
  static std::string DefaultPath();
  // The settings of the file; a missing file or key leaves the default.
  static TConfigSettings Read(const std::string& path);
  // Writes [DBImport] DefaultFieldType at once; an empty value removes the override.
  static void WriteDefaultFieldType(const std::string& path, std::string_view fieldType);
};

}  // namespace pentra
