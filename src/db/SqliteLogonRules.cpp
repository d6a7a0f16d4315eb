/*
 * Keeps the logic of the SQLite logon form that needs no window: texts that depend on the form
 * mode, the recent-logon list read from the registry store, the input check, and the connect
 * sequence. ListRecentLogons feeds SelectRecentLogon and InitialLogonFocus. ConnectSqliteLogon
 * writes the caption back under the value named by LastEntryValueName, which SelectRecentLogon
 * prefers on the next run.
 */
#include "db/SqliteLogonRules.h"

#include <algorithm>
#include <filesystem>

#include "app/Error.h"
#include "app/IniFile.h"
#include "app/Log.h"
#include "app/RegistryStore.h"
#include "app/TextUtils.h"
#include "db/SqliteConnection.h"
#include "db/SqliteDBLogonOption.h"

namespace pentra {

namespace {

// The subkeys directly below a key. The registry store of this platform is an INI file
// with one section per key path.
std::vector<std::string> SubKeyNames(const TRegistryStore& store, const std::string& key) {
  std::vector<std::string> names;
  // Only the INI-backed store can list its sections, so any other store gives an empty list and
  // the dialog shows no recent logons.
  const auto* file = dynamic_cast<const TIniRegistryStore*>(&store);
  if (!file) return names;
  const std::string prefix = key + "\\";
  for (const std::string& section : TIniFile(file->Path()).ReadSections())
    if (section.size() > prefix.size() && StartsWithText(section, prefix)) names.push_back(section.substr(prefix.size()));
  return names;
}

}  // namespace

std::string ConnectButtonCaption(TFormUseMode mode) {
  return mode == TFormUseMode::fumConfig ? "Test Connection" : "Connect";
}

std::string IdleStatusText(TFormUseMode mode) { return mode == TFormUseMode::fumConfig ? "" : "Not Connected."; }

std::string SuccessStatusText(TFormUseMode mode) {
  return mode == TFormUseMode::fumConfig ? "Successful!" : "Connected.";
}

std::string WindowCaption(TFormUseMode mode) {
  return mode == TFormUseMode::fumSingleLogon ? "Logon - Pentravisor" : "";
}

bool ClosesOnSuccess(TFormUseMode mode) { return mode == TFormUseMode::fumSingleLogon; }

std::vector<std::string> ListRecentLogons(const TRegistryStore& store, const std::string& listKey) {
  std::vector<std::string> entries;
  for (const std::string& name : SubKeyNames(store, listKey))
    if (name != "LastTime") entries.push_back(ReplaceAll(ReplaceAll(name, "//", "\\"), "_$slash$_", "\\"));
  return entries;
}

std::string LastEntryValueName(std::string_view role) { return "Last" + std::string(role) + "Server"; }

std::string SelectRecentLogon(const TRegistryStore& store, const std::string& listKey, std::string_view role) {
  const std::vector<std::string> entries = ListRecentLogons(store, listKey);
  if (entries.empty()) return "";
  const std::string last = store.ReadString(listKey, LastEntryValueName(role), "");
  const bool listed = std::any_of(entries.begin(), entries.end(), [&](const std::string& e) { return e == last; });
  // A remembered caption that is no longer in the list falls back to the first entry. For example,
  // last "old.db" with entries {"a.db","b.db"} selects "a.db".
  return listed ? last : entries.front();
}

TLogonFocus InitialLogonFocus(size_t recentCount) {
  return recentCount > 0 ? TLogonFocus::RecentList : TLogonFocus::FileBox;
}

std::string CheckSqliteInput(std::string_view fileName) {
  return Trim(fileName).empty() ? "Please input Sqlite file name." : "";
}

std::string GetErrorSuffix(std::string_view fileName) { return "  Sqlite file: " + std::string(fileName); }

void CreateSqliteFile(const std::string& fileName) {
  TSqliteConnection connection;
  connection.SetDatabase(fileName);
  // ForceCreateDatabase lets Open make the missing file. Opening and then closing at once leaves
  // an empty database file on disk.
  connection.SetSpecificOption("ForceCreateDatabase", "True");
  connection.SetSpecificOption("Direct", "True");
  connection.Open();
  connection.Close();
}

std::string ConnectSqliteLogon(TSqliteDBLogonOption& options, TSqliteConnection& connection,
                               TRegistryStore& store, std::string_view role, bool servesDestination) {
  try {
    // Only a destination can get a new file. A missing source file is left for Open to fail on.
    if (servesDestination && !std::filesystem::exists(options.Database)) CreateSqliteFile(options.Database);
    // The connection may still be open from an earlier attempt, so it is closed before the new
    // options are applied.
    connection.Close();
    options.ApplyToConnection(connection);
    connection.Open();
  } catch (const std::exception& error) {
    // Every failure, including file creation, is raised again as a plain Error. The new error
    // carries no result code, so IsDatabaseFailure answers false for it.
    throw Error(std::string(error.what()) + GetErrorSuffix(options.Database));
  }
  // The registry is written and the log entry made only after Open succeeds, so a failed attempt
  // leaves the recent list and the last-used value untouched.
  const std::string caption = options.GetConnectionCaption(connection);
  options.SaveToRegistry(store, caption);
  store.WriteString(options.GetRegistryListKey(), LastEntryValueName(role), caption);
  TLog::Global().Debug(options.GetDescription());
  return caption;
}

}  // namespace pentra
