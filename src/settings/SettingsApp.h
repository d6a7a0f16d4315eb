#pragma once
// The program's values in the user's settings store under "Software\Corvanti\Pentravisor":
// the start-dialog flag and the two values of the automatic update check.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "app/RegistryStore.h"

namespace pentra {

// Flags are stored as text: written -1 and 0, read true for any non-zero number and for
// "True" in any case, false for everything else (0, "False", empty, missing).
bool RegistryFlag(std::string_view text);

class TAppSettings {
public:
  static constexpr std::string_view kKey = "Software\\Corvanti\\Pentravisor";

  explicit TAppSettings(TRegistryStore& store) : store_(store) {}

  // "NotShowLaunch": true when the start dialog is not shown at start-up.
  bool NotShowLaunch();
  void SetNotShowLaunch(bool value);

  // "NotNotifyUpdate": true when no automatic update check runs; nothing when the value
  // was missing.
  std::optional<bool> NotNotifyUpdate();
  void SetNotNotifyUpdate(bool value);
  void SetNotNotifyUpdateText(std::string_view text);

  // "CheckUpdateDate" as written (yyyymmdd); nothing when the value is missing or empty.
  std::optional<std::string> CheckUpdateDate();
  void SetCheckUpdateDate(std::chrono::year_month_day date);

private:
  // A value that does not exist is created empty by reading it.
  std::optional<std::string> ReadValue(std::string_view name);

  TRegistryStore& store_;
};

// Characters 1-4 the year, 5-6 the month, 7-8 the day; nothing for a text that is no date.
std::optional<std::chrono::year_month_day> ParseCheckUpdateDate(std::string_view text);
std::string FormatCheckUpdateDate(std::chrono::year_month_day date);

}  // namespace pentra
