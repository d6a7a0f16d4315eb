/*
 * Builds the task that runs this program at each boot with a session file and watch=yes. The
 * task's name and its log path are both derived from the session path. CheckWatchSession is the
 * check to make on that path before building the task.
 */
#include "automation/WatchTask.h"

#include <filesystem>

#include "app/Error.h"
#include "app/TextUtils.h"
#include "automation/BatchScript.h"

namespace pentra {

namespace fs = std::filesystem;

std::string WatchTaskName(std::string_view sessionFile) {
  // "/data/orders.xin" gives "Watch orders".
  return "Watch " + fs::path(sessionFile).stem().string();
}

void CheckWatchSession(std::string_view sessionFile) {
  std::error_code error;
  if (!fs::is_regular_file(fs::path(sessionFile), error)) throw Error("File " + std::string(sessionFile) + " not exists.");
  // The extension compares ignoring case, so ".XIN" is accepted too.
  if (!SameText(fs::path(sessionFile).extension().string(), ".xin"))
    throw Error("Only an N To 1 session (.xin) watches a folder: " + std::string(sessionFile));
}

TScheduledTask WatchTask(std::string name, std::string_view program, std::string_view sessionFile) {
  const std::string session(sessionFile);
  // Each parameter is quoted whole, so a session path with spaces stays one argument; "watch=yes"
  // holds nothing that needs quoting.
  return TScheduledTask{std::move(name), TTaskSchedule::AsExpression("@reboot"),
                        ShellQuote(program) + " " + ShellQuote("session=" + session) + " watch=yes " +
                            ShellQuote("logfile=" + WatchLogFile(session))};
}

std::string WatchLogFile(std::string_view sessionFile) { return std::string(sessionFile) + ".watch.log"; }

}  // namespace pentra
