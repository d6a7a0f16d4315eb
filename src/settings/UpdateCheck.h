#pragma once
// The update check: whether it runs, the request on a worker and what it found. The
// handlers run on the request's worker thread; a window shows the result on its own thread.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Worker.h"
#include "settings/SettingsApp.h"

namespace pentra {

struct TUpdateInfo {
  bool Available = false;
  std::string LatestVersion;   // as the endpoint named it; empty when the request failed
  std::string CurrentVersion;  // the program's short version, e.g. "2.5"
  bool Asked = true;           // false when no version-check address is configured

  // The first line of the window: "Updates are available for Pentravisor, version 2.6",
  // "This is the latest version (2.5) of Pentravisor", or, when nothing was asked, that no
  // version-check address is configured.
  std::string Headline() const;
  // The text before the link: the download page or the news page.
  std::string LinkIntro() const;
  // The link's address: the product page for an update, else the news page.
  const std::string& Page(const std::string& homePage, const std::string& newsPage) const {
    return Available ? homePage : newsPage;
  }
};

// Local wall-clock time of now, counted as if it were UTC (no zone arithmetic needed).
std::chrono::sys_seconds LocalNow();

// True when the automatic check is due: the stored day's midnight is more than one day from
// now in either direction, or the stored text is no date. A missing or empty date counts
// as now and is never due.
bool AutoCheckDue(const std::optional<std::string>& checkUpdateDate,
                  std::chrono::sys_seconds localNow);

class TUpdateCheck {
public:
  using THandler = std::function<void(const TUpdateInfo&)>;

  // endpoint: the version-check address ([Service] VersionCheckUrl); empty means no update
  // is ever available. fileVersion: the program's full version text.
  TUpdateCheck(TRegistryStore& store, std::string endpoint, std::string fileVersion);
  ~TUpdateCheck();  // waits for a running request
  TUpdateCheck(const TUpdateCheck&) = delete;
  TUpdateCheck& operator=(const TUpdateCheck&) = delete;

  // The automatic check at start-up of the windowed program. Returns whether a request was
  // started; onUpdate is called only when an update is available.
  bool NotifyUpdate(THandler onUpdate, std::chrono::sys_seconds localNow = LocalNow());
  // The "Check Update" command: always asks, onResult is always called.
  void CheckUpdate(THandler onResult, std::chrono::sys_seconds localNow = LocalNow());

  // Waits until every running request has called its handler.
  void Wait();

private:
  void Start(THandler handler, bool onlyWhenAvailable, std::chrono::sys_seconds localNow);

  TAppSettings settings_;
  std::string endpoint_;
  std::string fileVersion_;
  std::vector<std::unique_ptr<TWorker>> requests_;  // a second check never waits for the first
};

}  // namespace pentra
