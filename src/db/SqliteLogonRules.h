#pragma once
// The non-visual rules of the SQLite logon dialog: mode texts, the recent-logon list,
// the input check, creating a new file, and the connect sequence.
#include <string>
#include <string_view>
#include <vector>

#include "db/LogonDialog.h"

namespace pentra {

class TRegistryStore;
class TSqliteConnection;
class TSqliteDBLogonOption;

inline constexpr std::string_view kSqliteFileFilter = "SQLite DB Files (*.db,*.db3,*.sqlite)|*.db;*.db3;*.sqlite";
inline constexpr std::string_view kSqliteDefaultExt = "db";

std::string ConnectButtonCaption(TFormUseMode mode);  // "Test Connection" / "Connect"
std::string IdleStatusText(TFormUseMode mode);        // "" / "Not Connected."
std::string SuccessStatusText(TFormUseMode mode);     // "Successful!" / "Connected."
std::string WindowCaption(TFormUseMode mode);         // "Logon - Pentravisor" for a single logon
bool ClosesOnSuccess(TFormUseMode mode);

// The entries of the registry list: the subkey names but "LastTime", with "//" and
// "_$slash$_" turned back into "\".
std::vector<std::string> ListRecentLogons(const TRegistryStore& store, const std::string& listKey);
// "Last" + role + "Server".
std::string LastEntryValueName(std::string_view role);
// The entry named by the role's last-used value, else the first; empty for an empty list.
std::string SelectRecentLogon(const TRegistryStore& store, const std::string& listKey, std::string_view role);

// Where the keyboard starts: the recent list when it offers a database, else the file box,
// so a path typed at once is not lost in an empty list.
enum class TLogonFocus { RecentList, FileBox };
TLogonFocus InitialLogonFocus(size_t recentCount);

// "Please input Sqlite file name." for an empty file name, else empty.
std::string CheckSqliteInput(std::string_view fileName);
// "  Sqlite file: " + file name.
std::string GetErrorSuffix(std::string_view fileName);
// Creates an empty SQLite database file.
void CreateSqliteFile(const std::string& fileName);

// The connect button: creates a missing file when the dialog serves the destination,
// applies the options and opens the connection; on success saves the options under the
// caption in the recent list, remembers the caption for the role and logs the description.
// An error is raised again with GetErrorSuffix appended. Returns the caption.
std::string ConnectSqliteLogon(TSqliteDBLogonOption& options, TSqliteConnection& connection,
                               TRegistryStore& store, std::string_view role, bool servesDestination);

}  // namespace pentra
