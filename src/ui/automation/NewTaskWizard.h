#pragma once
// The new-task wizard, and the same pages when a task is edited: the task's name, its
// schedule, the program it runs, and the crontab line it becomes. "Finish" writes the line.
#include <functional>
#include <vector>

#include <QWizard>

#include "automation/TaskDraft.h"

namespace pentra {

class TTaskScheduler;

class TNewTaskWizard : public QWizard {
  Q_OBJECT
public:
  // existing: the tasks there are now, whose names the new one may not take.
  TNewTaskWizard(TTaskDraft draft, TTaskScheduler& scheduler, std::vector<TScheduledTask> existing,
                 std::function<TLocalTime()> now, QWidget* parent = nullptr);

  const TTaskDraft& Draft() const { return draft_; }

private:
  TTaskDraft draft_;
};

}  // namespace pentra
