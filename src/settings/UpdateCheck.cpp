/*
 * Decides whether the automatic update check runs, runs each request on its own worker and turns
 * the answer into the texts of the result window. NotifyUpdate and CheckUpdate both go through
 * Start, which stamps today's date in the settings store on the caller's thread before the worker
 * starts. Workers stay in requests_ until Wait, which the destructor also calls.
 */
#include "settings/UpdateCheck.h"

#include <ctime>
#include <exception>

#include "app/Log.h"
#include "app/TextUtils.h"

#include "settings/UpdateCheckRequest.h"
#include "settings/UpdateCheckVersion.h"

namespace pentra {

using std::chrono::days;
using std::chrono::floor;
using std::chrono::sys_days;
using std::chrono::sys_seconds;
using std::chrono::year_month_day;

std::string TUpdateInfo::Headline() const {
  if (!Asked)
    return "No version-check address is configured ([Service] VersionCheckUrl in config.ini), so no update was "
           "looked for";
  if (Available)
    return "Updates are available for " + std::string(kProductName) + ", version " + LatestVersion;
  return "This is the latest version (" + CurrentVersion + ") of " + std::string(kProductName);
}

std::string TUpdateInfo::LinkIntro() const {
  return Available ? "Please download and install latest version from "
                   : "You can see update news on this page: ";
}

// Building the value from tm fields instead of converting time_t keeps the local wall-clock time
// rather than UTC.
sys_seconds LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const year_month_day date{std::chrono::year(local.tm_year + 1900),
                            std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                            std::chrono::day(static_cast<unsigned>(local.tm_mday))};
  return sys_days(date) + std::chrono::hours(local.tm_hour) +
         std::chrono::minutes(local.tm_min) + std::chrono::seconds(local.tm_sec);
}

bool AutoCheckDue(const std::optional<std::string>& checkUpdateDate, sys_seconds localNow) {
  if (!checkUpdateDate || Trim(*checkUpdateDate).empty()) return false;
  const auto stored = ParseCheckUpdateDate(*checkUpdateDate);
  if (!stored) return true;
  // The distance is measured from the stored day's midnight: stored day D and now D+1 at 10:00
  // give 34 hours, so the check is due; now D at 23:00 gives 23 hours, so it is not.
  const auto distance = localNow - sys_seconds(sys_days(*stored));
  return distance > days(1) || distance < -days(1);
}

TUpdateCheck::TUpdateCheck(TRegistryStore& store, std::string endpoint, std::string fileVersion)
    : settings_(store), endpoint_(std::move(endpoint)), fileVersion_(std::move(fileVersion)) {}

TUpdateCheck::~TUpdateCheck() { Wait(); }

void TUpdateCheck::Wait() {
  for (const std::unique_ptr<TWorker>& request : requests_) request->Wait();
  requests_.clear();
}

bool TUpdateCheck::NotifyUpdate(THandler onUpdate, sys_seconds localNow) {
  const std::optional<bool> notNotify = settings_.NotNotifyUpdate();
  // A stored true turns the automatic check off entirely, and no date is written.
  if (notNotify.value_or(false)) return false;
  // A missing flag is written as "False" and makes the check due at once, so the first start
  // checks regardless of any date.
  if (!notNotify) settings_.SetNotNotifyUpdateText("False");
  const std::optional<std::string> checkDate = settings_.CheckUpdateDate();
  const bool due = !notNotify || AutoCheckDue(checkDate, localNow);
  if (due)
    Start(std::move(onUpdate), true, localNow);
  else if (!checkDate)
    settings_.SetCheckUpdateDate(year_month_day(floor<days>(localNow)));
  return due;
}

void TUpdateCheck::CheckUpdate(THandler onResult, sys_seconds localNow) {
  Start(std::move(onResult), false, localNow);
}

void TUpdateCheck::Start(THandler handler, bool onlyWhenAvailable, sys_seconds localNow) {
  // The date is written here, on the caller's thread: the request's thread touches no
  // setting.
  settings_.SetCheckUpdateDate(year_month_day(floor<days>(localNow)));
  // unique_ptr keeps each worker at a fixed address while the vector grows, since the request runs
  // on the referenced object.
  TWorker& request = *requests_.emplace_back(std::make_unique<TWorker>());
  request.Start(
      [endpoint = endpoint_, fileVersion = fileVersion_] {
        TUpdateInfo info;
        info.CurrentVersion = ShortVersion(fileVersion);
        info.Asked = !endpoint.empty();
        if (info.Asked) info.LatestVersion = RequestLatestVersion(endpoint, fileVersion).value_or("");
        // A failed request leaves LatestVersion empty, which IsUpdateAvailable rejects, so a
        // failure reads as no update.
        info.Available = IsUpdateAvailable(info.LatestVersion, info.CurrentVersion);
        return info;
      },
      [handler = std::move(handler), onlyWhenAvailable](TWorkResult<TUpdateInfo> result) {
        try {
          const TUpdateInfo& info = result.Value();
          // For the automatic check (onlyWhenAvailable), an answer without an update calls
          // nothing; CheckUpdate passes false, so its handler always runs.
          if (handler && (info.Available || !onlyWhenAvailable)) handler(info);
        } catch (const std::exception& error) {
          // Nothing may escape the worker's thread; the check stays silent, as its network
          // errors do.
          TLog::Global().Debug(std::string("Update check: ") + error.what());
        }
      });
}

}  // namespace pentra
