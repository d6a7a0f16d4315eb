#pragma once
// A scheduled task and the one crontab line that holds it:
//   <schedule> <command> # pentravisor-task: <name>
#include <optional>
#include <string>
#include <string_view>

#include "automation/CronSchedule.h"

namespace pentra {

inline constexpr std::string_view kTaskTag = "# pentravisor-task: ";

struct TScheduledTask {
  std::string Name;
  TTaskSchedule Schedule;
  std::string Command;  // shell command as cron runs it

  // A task that runs one program (a batch file) with no arguments, the path quoted.
  static TScheduledTask ForProgram(std::string name, TTaskSchedule schedule,
                                   std::string_view program);
  // The program of a task made by ForProgram; the command itself otherwise.
  std::string Program() const;

  bool operator==(const TScheduledTask&) const = default;
};

// Raises an error when the name is empty or holds a character that could end the tag or
// the line ('#', '%', line breaks and other control characters).
void CheckTaskName(std::string_view name);

// The crontab line of a task, checked: a command with a line break or another control
// character is refused, and '%' (cron's line-break mark) is escaped.
std::string FormatTaskLine(const TScheduledTask& task);

// The task of a tagged crontab line; nothing for every other line.
std::optional<TScheduledTask> ParseTaskLine(std::string_view line);

}  // namespace pentra
