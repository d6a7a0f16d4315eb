/*
 * Converts between a scheduled task and its one tagged crontab line. FormatTaskLine checks the
 * name and command, escapes '%' and appends the tag and name. ParseTaskLine goes the other way: it
 * finds the last tag, splits the schedule fields off the front and undoes the escape. ForProgram
 * and Program wrap and unwrap a single quoted program path.
 */
#include "automation/CronTask.h"

#include <algorithm>

#include "app/Error.h"
#include "app/TextUtils.h"
#include "automation/BatchScript.h"

namespace pentra {

namespace {

// Bytes below 0x20 (tab and line breaks included) and DEL count as control. The cast stops bytes
// of 0x80 and above from reading as negative and being caught by the first test.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

std::string EscapePercent(std::string_view command) { return ReplaceAll(command, "%", "\\%"); }
// Reverses EscapePercent: "date +%F" is written as "date +\%F" and read back as "date +%F".
std::string UnescapePercent(std::string_view command) { return ReplaceAll(command, "\\%", "%"); }

// Splits "<schedule> <rest>": one field for an @ keyword, five otherwise.
bool SplitSchedule(std::string_view line, std::string& schedule, std::string_view& rest) {
  // An "@" keyword such as "@reboot" is a single field; any other schedule is taken to have the
  // five standard fields.
  const size_t fieldCount = line.starts_with('@') ? 1 : 5;
  size_t pos = 0;
  for (size_t i = 0; i < fieldCount; ++i) {
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string_view::npos) return false;
    // Each field must be followed by whitespace. For "0 2 * * * cmd ", pos stops at the space
    // before "cmd", giving the schedule "0 2 * * *" and the rest " cmd ". A line with nothing
    // after the schedule fails.
    pos = line.find_first_of(" \t", pos);
    if (pos == std::string_view::npos) return false;
  }
  schedule = Trim(line.substr(0, pos));
  rest = line.substr(pos);
  return true;
}

}  // namespace

TScheduledTask TScheduledTask::ForProgram(std::string name, TTaskSchedule schedule,
                                          std::string_view program) {
  // The path is shell-quoted so that spaces in it still make one word when cron runs the command.
  return TScheduledTask{std::move(name), std::move(schedule), ShellQuote(program)};
}

std::string TScheduledTask::Program() const {
  // A command that does not unquote to one word is returned as it stands.
  return ShellUnquote(Command).value_or(Command);
}

void CheckTaskName(std::string_view name) {
  if (Trim(name).empty()) throw Error("Please enter a task name.");
  if (std::any_of(name.begin(), name.end(),
                  [](char c) { return IsControl(c) || c == '#' || c == '%'; }))
    throw Error("Invalid task name: a task name can not hold '#', '%' or control characters.");
}

std::string FormatTaskLine(const TScheduledTask& task) {
  CheckTaskName(task.Name);
  const std::string command = Trim(task.Command);
  if (command.empty()) throw Error("Please enter the program of the task.");
  if (std::any_of(command.begin(), command.end(), IsControl))
    throw Error("Invalid task command: a line break or control character is not allowed.");
  // Gives "<expression> <escaped command> # pentravisor-task: <name>", the form ParseTaskLine
  // reads back.
  return task.Schedule.CronExpression() + " " + EscapePercent(command) + " " +
         std::string(kTaskTag) + Trim(task.Name);
}

std::optional<TScheduledTask> ParseTaskLine(std::string_view line) {
  const std::string trimmed = Trim(line);
  // The last tag is the real one, because a checked name can not hold '#'. A command that itself
  // contains the tag text still parses correctly.
  const size_t tag = trimmed.rfind(kTaskTag);
  // A commented-out line starting with '#' is never a task, even when it carries the tag.
  if (tag == std::string::npos || trimmed.starts_with('#')) return std::nullopt;
  std::string schedule;
  std::string_view rest;
  if (!SplitSchedule(std::string_view(trimmed).substr(0, tag), schedule, rest))
    return std::nullopt;
  TScheduledTask task;
  task.Name = Trim(std::string_view(trimmed).substr(tag + kTaskTag.size()));
  task.Schedule = TTaskSchedule::FromCronExpression(schedule);
  task.Command = UnescapePercent(Trim(rest));
  // A tag with no name, or no command before it, does not make a task line.
  if (task.Name.empty() || task.Command.empty()) return std::nullopt;
  return task;
}

}  // namespace pentra
