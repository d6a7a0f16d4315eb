/*
 * Keeps the tagged task lines inside the current user's crontab. Each change reads the whole
 * crontab, finds a line by task name (ignoring case, through ParseTaskLine), edits the line list
 * and writes every line back, so untagged lines pass through untouched. The name of a parsed line
 * is compared with the trimmed name given.
 */
#include "automation/TaskScheduler.h"

#include <algorithm>

#include "app/Error.h"
#include "app/TextUtils.h"
#include "app/CronProcess.h"

namespace pentra {

namespace {

bool IsTaskNamed(std::string_view line, std::string_view name) {
  const auto task = ParseTaskLine(line);
  return task && SameText(task->Name, Trim(name));
}

std::vector<std::string>::iterator FindLine(std::vector<std::string>& lines, std::string_view name) {
  // Finds the first tagged line with that name; untagged lines never match.
  return std::find_if(lines.begin(), lines.end(),
                      [&](const std::string& line) { return IsTaskNamed(line, name); });
}

[[noreturn]] void RaiseNotFound(std::string_view name) {
  throw Error("Task " + std::string(name) + " not exists.");
}

}  // namespace

std::vector<TScheduledTask> TTaskScheduler::List() const {
  std::vector<TScheduledTask> tasks;
  for (const std::string& line : cronTab_.ReadLines()) {
    if (auto task = ParseTaskLine(line)) tasks.push_back(std::move(*task));
  }
  return tasks;
}

TScheduledTask TTaskScheduler::Find(std::string_view name) const {
  // Each call re-reads the crontab through List.
  for (TScheduledTask& task : List()) {
    if (SameText(task.Name, Trim(name))) return task;
  }
  RaiseNotFound(name);
}

void TTaskScheduler::Create(const TScheduledTask& task) {
  // The task is formatted first, so an invalid name or command raises before the crontab is read.
  const std::string line = FormatTaskLine(task);
  std::vector<std::string> lines = cronTab_.ReadLines();
  if (FindLine(lines, task.Name) != lines.end())
    throw Error("A task named " + Trim(task.Name) + " already exists.");
  // New tasks are appended after all existing lines.
  lines.push_back(line);
  cronTab_.WriteLines(lines);
}

void TTaskScheduler::Edit(std::string_view name, const TScheduledTask& task) {
  const std::string line = FormatTaskLine(task);
  std::vector<std::string> lines = cronTab_.ReadLines();
  const auto found = FindLine(lines, name);
  if (found == lines.end()) RaiseNotFound(name);
  // The new name may match the line being edited (same name, or a case change); only a match on a
  // different line is a clash.
  const auto other = FindLine(lines, task.Name);
  if (other != lines.end() && other != found)
    throw Error("A task named " + Trim(task.Name) + " already exists.");
  *found = line;
  cronTab_.WriteLines(lines);
}

void TTaskScheduler::Delete(std::string_view name) {
  std::vector<std::string> lines = cronTab_.ReadLines();
  const auto found = FindLine(lines, name);
  if (found == lines.end()) RaiseNotFound(name);
  lines.erase(found);
  cronTab_.WriteLines(lines);
}

void TTaskScheduler::RunNow(std::string_view name) const {
  const TScheduledTask task = Find(name);
  // The shell puts the command in the background with no terminal streams and ends at
  // once; the command goes on by itself, as under cron.
  const std::string script = "(\n" + task.Command + "\n) </dev/null >/dev/null 2>&1 &";
  const TProcessResult result = RunProcess({"/bin/sh", "-c", script});
  // The exit code only shows whether the shell managed to start the background job, not how the
  // task itself ends.
  if (result.ExitCode != 0) throw Error("Can not run task " + task.Name + ": " + Trim(result.ErrorOutput));
}

}  // namespace pentra
