#pragma once
// Whether scheduled tasks can work here: the crontab program that stores them, and a cron
// daemon that starts them. What the task windows say when either is missing.
#include <string>

namespace pentra {

struct TCronServiceState {
  bool HasCrontab = false;
  bool DaemonRunning = false;

  // Empty when both are there; otherwise what is missing and how to get it.
  std::string Message() const;
};

// crontabProgram: a name looked up on PATH or a path. procFolder: where the running
// processes are listed (tests give their own).
TCronServiceState CheckCronService(const std::string& crontabProgram = "crontab",
                                   const std::string& procFolder = "/proc");

}  // namespace pentra
