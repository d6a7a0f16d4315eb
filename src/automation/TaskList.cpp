/*
 * Builds the task window's rows and carries out its delete and run-now commands. Refresh reloads
 * tasks_ from the scheduler and rebuilds rows_ in the same order, so one index picks the same task
 * in both. Delete and RunNow act through the name at that index and leave both lists as they were
 * until the next Refresh.
 */
#include "automation/TaskList.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Error.h"
#include "automation/BatchScript.h"

namespace pentra {

namespace {

// A calendar error gives "Invalid schedule", and a schedule with no future time gives "Never".
std::string NextRunText(const TTaskSchedule& schedule, const TLocalTime& now) {
  try {
    const TCronCalendar calendar(schedule.CronExpression());
    if (calendar.AtStartOnly()) return "At system start";
    const std::optional<TLocalTime> next = calendar.NextAfter(now);
    return next ? next->Text() : "Never";
  } catch (const Error&) {
    return "Invalid schedule";
  }
}

// A batch script is a line or two; anything large is not one.
constexpr std::uintmax_t kLargestScript = 64 * 1024;

}  // namespace

TTaskRow DescribeTask(const TScheduledTask& task, const TLocalTime& now) {
  return TTaskRow{task.Name, task.Schedule.Description(), NextRunText(task.Schedule, now), task.Command};
}

std::optional<std::string> TaskLogFile(const TScheduledTask& task) {
  // Only a command that is a single quoted program has a script to read.
  if (!ShellUnquote(task.Command)) return std::nullopt;
  const std::string program = task.Program();
  std::error_code error;
  // Both calls take error_code. On failure, file_size returns the largest uintmax_t value, which
  // exceeds the limit, so an unreadable file gives nothing instead of throwing.
  if (!std::filesystem::is_regular_file(program, error) || std::filesystem::file_size(program, error) > kLargestScript)
    return std::nullopt;
  std::ifstream file(program, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return BatchScriptLogFile(text.str());
}

void TTaskList::Refresh(const TLocalTime& now) {
  // Both lists are emptied first, so if List throws the window shows no tasks rather than stale
  // ones.
  tasks_.clear();
  rows_.clear();
  tasks_ = scheduler_.List();
  for (const TScheduledTask& task : tasks_) rows_.push_back(DescribeTask(task, now));
}

// at() throws out_of_range for an index outside the current list.
std::string TTaskList::DeleteQuestion(size_t index) const { return "Delete task " + tasks_.at(index).Name + "?"; }

void TTaskList::Delete(size_t index) { scheduler_.Delete(tasks_.at(index).Name); }

std::string TTaskList::RunNow(size_t index) const {
  const TScheduledTask& task = tasks_.at(index);
  scheduler_.RunNow(task.Name);
  // The log file is looked up after the start succeeds; a failed start has already thrown.
  const std::optional<std::string> log = TaskLogFile(task);
  return "Task " + task.Name + " started in the background. " +
         (log ? "Its log goes to " + *log + "." : "It names no log file, and its output is not kept.");
}

}  // namespace pentra
