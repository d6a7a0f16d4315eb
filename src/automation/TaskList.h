#pragma once
// The task list window's model: the scheduled tasks as rows of name, schedule in words,
// next run and command, and what its commands do and say.
#include <optional>
#include <string>
#include <vector>

#include "automation/CronCalendar.h"
#include "automation/TaskScheduler.h"

namespace pentra {

struct TTaskRow {
  std::string Name;
  std::string Schedule;  // in words
  std::string NextRun;   // "Mon 2024-05-06 02:30", "At system start" or "Never"
  std::string Command;

  bool operator==(const TTaskRow&) const = default;
};

TTaskRow DescribeTask(const TScheduledTask& task, const TLocalTime& now);

// The log file of a task that runs a batch script (the script's logfile= word); nothing
// when the task runs anything else or its script can not be read.
std::optional<std::string> TaskLogFile(const TScheduledTask& task);

class TTaskList {
public:
  explicit TTaskList(TTaskScheduler& scheduler) : scheduler_(scheduler) {}

  // Reads the tasks again; raises when the crontab can not be read.
  void Refresh(const TLocalTime& now);
  const std::vector<TScheduledTask>& Tasks() const { return tasks_; }
  const std::vector<TTaskRow>& Rows() const { return rows_; }
  TTaskScheduler& Scheduler() const { return scheduler_; }

  // "Delete task " + name + "?"
  std::string DeleteQuestion(size_t index) const;
  void Delete(size_t index);
  // Starts the task at once and says where its log goes.
  std::string RunNow(size_t index) const;

private:
  TTaskScheduler& scheduler_;
  std::vector<TScheduledTask> tasks_;
  std::vector<TTaskRow> rows_;
};

}  // namespace pentra
