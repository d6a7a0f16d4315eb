#pragma once
// The new-task wizard's model, also behind its pages when a task is edited: the task's
// name, schedule and program, the checks of each page, the next runs of the schedule and
// the crontab line the task becomes.
#include <string>
#include <string_view>
#include <vector>

#include "automation/CronCalendar.h"
#include "automation/CronTask.h"

namespace pentra {

class TTaskScheduler;

// What the schedule page shows under the schedule: its next starts, or what is wrong.
struct TSchedulePreview {
  bool Valid = false;
  std::string Text;
};

class TTaskDraft {
public:
  // A new task that runs the program (which may still be empty), named after the
  // program's file without its extension, every day at 02:00.
  static TTaskDraft NewTask(std::string_view program = {});
  // The task as it is, to be changed.
  static TTaskDraft EditTask(const TScheduledTask& task);

  bool Editing() const { return !originalName_.empty(); }
  const std::string& OriginalName() const { return originalName_; }

  std::string Name;
  TTaskSchedule Schedule = TTaskSchedule::DailyAt(2, 0);

  // The program the task runs; for a task whose command is more than one program, the
  // command as it stands (kept unless the text is changed).
  const std::string& Program() const { return program_; }
  void SetProgram(std::string_view program);

  // Each check raises the message its page shows. The name: the characters a task name
  // can not hold, and no other task of that name among the existing ones.
  void CheckName(const std::vector<TScheduledTask>& existing) const;
  // The schedule: values in range, an expression cron takes, and a time that comes.
  void CheckSchedule(const TLocalTime& now) const;
  // The program: given, and for a program an executable file.
  void CheckProgram() const;

  // The next count starts after now; raises for a schedule that is not valid.
  std::vector<TLocalTime> NextRuns(const TLocalTime& now, int count = 3) const;
  // "Next runs:" and the next three starts, one a line; for a schedule that is not valid
  // its message.
  TSchedulePreview Preview(const TLocalTime& now) const;

  TScheduledTask Task() const { return TScheduledTask{Name, Schedule, command_}; }
  // The line the crontab gets; raises as the checks do.
  std::string CrontabLine() const;
  // Adds the task to the crontab, or replaces the edited one.
  void Save(TTaskScheduler& scheduler) const;

private:
  std::string originalName_;
  std::string program_;
  std::string command_;
};

}  // namespace pentra
