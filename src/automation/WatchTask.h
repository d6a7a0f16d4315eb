#pragma once
// The task that keeps an N To 1 session's data folder watched: cron starts the program
// each time the computer starts (@reboot) with the session and watch=yes, its log beside
// the session file. "Run Now" starts it at once.
#include <string>
#include <string_view>

#include "automation/CronTask.h"

namespace pentra {

// "Watch " and the session file's name without its extension.
std::string WatchTaskName(std::string_view sessionFile);

// Raises when the session file is missing or is no N To 1 session (extension .xin).
void CheckWatchSession(std::string_view sessionFile);

// program: the program that runs sessions from its parameters (this program itself).
TScheduledTask WatchTask(std::string name, std::string_view program, std::string_view sessionFile);

// The log file of a watch task: the session file + ".watch.log".
std::string WatchLogFile(std::string_view sessionFile);

}  // namespace pentra
