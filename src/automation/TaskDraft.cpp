/*
 * Holds the new-task wizard's state: a name, a schedule, the program text the page shows and the
 * shell command that actually becomes the task. A new draft and an edit draft differ only in
 * originalName_. That field makes Editing true, lets CheckName accept the task's own name and
 * makes Save replace the existing task instead of adding one. The checks raise Error, and Preview
 * turns that error into page text.
 */
#include "automation/TaskDraft.h"

#include <unistd.h>

#include <filesystem>

#include "app/Error.h"
#include "app/TextUtils.h"
#include "automation/BatchScript.h"
#include "automation/TaskScheduler.h"

namespace pentra {

TTaskDraft TTaskDraft::NewTask(std::string_view program) {
  TTaskDraft draft;
  draft.SetProgram(program);
  // The name is the file stem: "/home/u/backup.sh" gives "backup"; an empty program gives an empty
  // name.
  draft.Name = std::filesystem::path(Trim(program)).stem().string();
  return draft;
}

TTaskDraft TTaskDraft::EditTask(const TScheduledTask& task) {
  TTaskDraft draft;
  draft.originalName_ = task.Name;
  draft.Name = task.Name;
  draft.Schedule = task.Schedule;
  // Program() gives the path for a quoted single program and the whole command otherwise. command_
  // is copied as it is, so an unchanged command is never quoted again.
  draft.program_ = task.Program();
  draft.command_ = task.Command;
  return draft;
}

void TTaskDraft::SetProgram(std::string_view program) {
  // Writing back the same text keeps command_. A multi-word command therefore survives a page that
  // only echoes its program text.
  if (program == program_ && !command_.empty()) return;
  program_ = program;
  // Blank text clears the command, which CheckProgram then reports.
  command_ = Trim(program).empty() ? std::string() : ShellQuote(Trim(program));
}

void TTaskDraft::CheckName(const std::vector<TScheduledTask>& existing) const {
  CheckTaskName(Name);
  for (const TScheduledTask& task : existing) {
    // Names compare ignoring case. While editing, a match with the original name is the task
    // itself, so keeping the name or changing only its case passes.
    if (SameText(task.Name, Trim(Name)) && !(Editing() && SameText(task.Name, originalName_)))
      throw Error("A task named " + Trim(Name) + " already exists.");
  }
}

void TTaskDraft::CheckSchedule(const TLocalTime& now) const {
  const TCronCalendar calendar(Schedule.CronExpression());
  // An at-start schedule never has a next time, so only other schedules must have one after now.
  if (!calendar.AtStartOnly() && !calendar.NextAfter(now))
    throw Error("Invalid schedule: " + Schedule.CronExpression() + " (that day never comes)");
}

void TTaskDraft::CheckProgram() const {
  if (command_.empty()) throw Error("Please enter the program of the task.");
  const std::optional<std::string> program = ShellUnquote(command_);
  // Only a command that unquotes to a single program is checked as a file.
  if (!program) return;
  std::error_code error;
  // The error_code form makes a failing stat count as a missing file instead of throwing.
  if (!std::filesystem::is_regular_file(*program, error)) throw Error("File " + *program + " not exists.");
  if (access(program->c_str(), X_OK) != 0) throw Error("File " + *program + " is not executable.");
}

std::vector<TLocalTime> TTaskDraft::NextRuns(const TLocalTime& now, int count) const {
  return TCronCalendar(Schedule.CronExpression()).NextRuns(now, count);
}

TSchedulePreview TTaskDraft::Preview(const TLocalTime& now) const {
  try {
    CheckSchedule(now);
    if (TCronCalendar(Schedule.CronExpression()).AtStartOnly())
      return {true, "Runs each time cron starts, which is when the computer starts."};
    std::string text = "Next runs:";
    for (const TLocalTime& run : NextRuns(now)) text += "\n" + run.Text();
    return {true, text};
  } catch (const Error& error) {
    // Any check error becomes an invalid preview showing its message, instead of propagating.
    return {false, error.Message()};
  }
}

std::string TTaskDraft::CrontabLine() const { return FormatTaskLine(Task()); }

void TTaskDraft::Save(TTaskScheduler& scheduler) const {
  // Edit looks up the line by the original name, so a renamed task still replaces its own line.
  if (Editing())
    scheduler.Edit(originalName_, Task());
  else
    scheduler.Create(Task());
}

}  // namespace pentra
