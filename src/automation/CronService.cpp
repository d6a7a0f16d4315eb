/*
 * Checks the two things scheduled tasks need. The crontab program must be runnable, as a path or
 * found on PATH, and a process with a known cron daemon name must be listed under the proc folder.
 * CheckCronService gathers both into a TCronServiceState, and Message turns a missing part into
 * advice.
 */
#include "automation/CronService.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "app/TextUtils.h"

namespace pentra {

namespace {

// The names the cron daemons of the common distributions run under.
constexpr std::array<std::string_view, 4> kDaemonNames = {"cron", "crond", "cronie", "fcron"};

bool IsExecutable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

bool FindsProgram(const std::string& program) {
  // A name with a slash is taken as a path; otherwise each non-empty PATH folder is tried in turn.
  if (program.find('/') != std::string::npos) return IsExecutable(program);
  const char* path = std::getenv("PATH");
  for (const std::string& folder : Split(path ? path : "", ':')) {
    if (!folder.empty() && IsExecutable(folder + "/" + program)) return true;
  }
  return false;
}

bool DaemonRuns(const std::string& procFolder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(procFolder, error)) {
    std::ifstream comm(entry.path() / "comm");
    std::string name;
    // Entries that are not processes have no comm file and are skipped; a folder that cannot be
    // opened leaves the loop empty and gives false.
    if (!std::getline(comm, name)) continue;
    for (std::string_view daemon : kDaemonNames) {
      if (name == daemon) return true;
    }
  }
  return false;
}

}  // namespace

std::string TCronServiceState::Message() const {
  // Only one problem is reported, a missing crontab before a stopped daemon.
  if (!HasCrontab)
    return "The crontab command is not installed, so no task can be scheduled. Install cron (on Debian "
           "and Ubuntu: sudo apt install cron; on Fedora: sudo dnf install cronie) and open this window again.";
  if (!DaemonRunning)
    return "Cron is not running, so scheduled tasks will not start on their own. Start it (sudo systemctl "
           "enable --now cron; on Fedora: sudo systemctl enable --now crond).";
  return {};
}

TCronServiceState CheckCronService(const std::string& crontabProgram, const std::string& procFolder) {
  return TCronServiceState{FindsProgram(crontabProgram), DaemonRuns(procFolder)};
}

}  // namespace pentra
