#pragma once
// The scheduled tasks of the current user: the tagged lines of the user's crontab. Every
// other line of the crontab is kept as it is.
#include <string>
#include <string_view>
#include <vector>

#include "automation/CronTab.h"
#include "automation/CronTask.h"

namespace pentra {

class TTaskScheduler {
public:
  explicit TTaskScheduler(TCronTab cronTab = TCronTab()) : cronTab_(std::move(cronTab)) {}

  std::vector<TScheduledTask> List() const;
  // Task names compare ignoring case; a second task of the same name is refused.
  void Create(const TScheduledTask& task);
  // Replaces the task of that name by the given one (which may carry a new name).
  void Edit(std::string_view name, const TScheduledTask& task);
  void Delete(std::string_view name);
  // Starts the task's command now, the way cron would, without waiting for it.
  void RunNow(std::string_view name) const;

private:
  TScheduledTask Find(std::string_view name) const;

  TCronTab cronTab_;
};

}  // namespace pentra
