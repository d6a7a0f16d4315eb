#pragma once
// "Task Scheduler": this program's tasks in the user's crontab, with New, Watch Folder,
// Edit, Delete, Run Now and Refresh. A missing crontab program or a cron that does not run is said at the
// top, with how to install or start it.
#include <functional>
#include <memory>
#include <string>

#include <QDialog>

#include "automation/CronCalendar.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace pentra {

class TTaskList;
class TTaskScheduler;

// Where the task windows find cron, and the clock they show next runs by.
struct TTaskSetup {
  std::string crontabProgram = "crontab";
  std::string procFolder = "/proc";  // where the cron daemon is looked for
  std::function<TLocalTime()> now = CurrentLocalTime;
  std::string watchProgram;  // the program a watch task runs; empty: the running program
};

class TTaskSchedulerForm : public QDialog {
  Q_OBJECT
public:
  explicit TTaskSchedulerForm(TTaskSetup setup, QWidget* parent = nullptr);
  ~TTaskSchedulerForm() override;

  // Reads the crontab again.
  void Refresh();
  // False when there is no crontab program to keep tasks with.
  bool CanSchedule() const { return canSchedule_; }
  // The new-task wizard, its program preset; true when it created the task.
  bool NewTask(const QString& program = QString());

private:
  // Asks for an N To 1 session, adds the task that watches its folder from every system
  // start on, and starts it now.
  void WatchFolder();
  void EditTask();
  void DeleteTask();
  void RunTask();
  int CurrentRow() const;
  void UpdateButtons();
  // Runs a command of the window; an error is shown and the list read again.
  void Try(const std::function<void()>& command);

  TTaskSetup setup_;
  std::unique_ptr<TTaskScheduler> scheduler_;
  std::unique_ptr<TTaskList> list_;
  bool canSchedule_ = false;
  QString cronState_;  // what is missing for cron to work; empty when nothing is
  QLabel* lblCronState_;
  QTableWidget* tblTasks_;
  QPushButton* btnNew_;
  QPushButton* btnWatchFolder_;
  QPushButton* btnEdit_;
  QPushButton* btnDelete_;
  QPushButton* btnRunNow_;
  QPushButton* btnRefresh_;
};

}  // namespace pentra
