#pragma once
// The texts that describe a logged-on database: for the about and report windows, and the
// memo of the "Database Information" dialog.
#include <string>

namespace pentra {

class TDBLogon;

// "DB Type: Sqlite" CR LF "Version: 3.40.1"; empty when the logon's connection is not open.
std::string GetDBVersionText(const TDBLogon& logon);
// A "[Source DB]" block, then a "[Target DB]" block, each only for a side given and
// connected: its header, the version text and an empty line.
std::string GetDBInfoText(const TDBLogon* source, const TDBLogon* target);

}  // namespace pentra
