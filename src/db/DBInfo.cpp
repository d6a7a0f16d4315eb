/*
 * Builds the database description texts from logons. A side adds a block only when its logon is
 * given and its connection is open, because an empty version text drops the header too.
 */
#include "db/DBInfo.h"

#include "db/DBLogon.h"

namespace pentra {

namespace {

std::string InfoBlock(std::string_view header, const TDBLogon* logon) {
  if (!logon) return "";
  const std::string version = GetDBVersionText(*logon);
  return version.empty() ? "" : std::string(header) + "\r\n" + version + "\r\n\r\n";
}

}  // namespace

std::string GetDBVersionText(const TDBLogon& logon) {
  const TSqliteConnection& connection = logon.Connection();
  if (!connection.Connected()) return "";
  return "DB Type: " + logon.DBType() + "\r\n" + "Version: " + connection.ServerVersion();
}

std::string GetDBInfoText(const TDBLogon* source, const TDBLogon* target) {
  return InfoBlock("[Source DB]", source) + InfoBlock("[Target DB]", target);
}

}  // namespace pentra
