/*
 * Stages the automation windows on example data inside folder and hands each one to capture. First
 * comes the batch-file dialog for a copy of the example session. Then a scheduler is built whose
 * crontab program is a shell script, and two tasks are added to it. The scheduler is shown as the
 * task list and as the schedule page of the new-task wizard. Each window lives in its own block,
 * so it is destroyed before the next one is built.
 */
#include "ui/screenshots/AutomationScreenshots.h"

#include <sys/stat.h>

#include <fstream>

#include <QCheckBox>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimeEdit>

#include "app/FileUtils.h"
#include "automation/BatchFileDialogModel.h"
#include "automation/BatchScript.h"
#include "automation/TaskScheduler.h"
#include "db/DBObjectFactory.h"
#include "ui/automation/BatchFileDlg.h"
#include "ui/automation/NewTaskWizard.h"
#include "ui/automation/TaskSchedulerForm.h"

namespace pentra {

namespace {

void WriteFile(const std::string& path, const std::string& text, mode_t mode = 0644) {
  std::ofstream(path, std::ios::binary) << text;
  chmod(path.c_str(), mode);
}

// A crontab program that keeps the crontab in a file beside it, and a process list in
// which cron runs.
TTaskSetup StandInCron(const std::string& folder) {
  // A process folder whose entry 1 names cron, handed to the scheduler through procFolder.
  CreateFolders(folder + "/cron/proc/1");
  WriteFile(folder + "/cron/proc/1/comm", "cron\n");
  const std::string table = folder + "/cron/crontab.txt";
  // With -l the script prints crontab.txt, and with - it replaces that file with its standard
  // input, so reading and writing the tasks stays inside folder.
  WriteFile(folder + "/cron/crontab", "#!/bin/sh\ncase \"$1\" in\n  -l) cat '" + table + "' ;;\n  -) cat > '" + table +
                                          "' ;;\nesac\n",
            0755);
  TTaskSetup setup;
  setup.crontabProgram = folder + "/cron/crontab";
  setup.procFolder = folder + "/cron/proc";
  return setup;
}

}  // namespace

void CaptureAutomationWindows(QWidget& mainWindow, TDBObjectFactory& database, const std::string& folder,
                              const std::string& examples, const std::function<void(QWidget&, const char*)>& capture) {
  const std::string session = folder + "/orders.xif";
  WriteFile(session, LoadText(examples + "/orders.xif"));
  const TLogonBatchFileCreator creator(nullptr, &database.GetLogon().Options());
  {
    TBatchFileDialogModel model(creator);
    TBatchFileDlg dialog(model, {}, {}, &mainWindow);
    dialog.SetSessionFile(QString::fromStdString(session));
    capture(dialog, "create-batch-file");
  }

  const TTaskSetup setup = StandInCron(folder);
  TTaskScheduler scheduler{TCronTab(setup.crontabProgram)};
  const std::string script = folder + "/orders.sh";
  WriteBatchScript(script, BatchScriptText("/usr/bin/pentravisor", "session", session, folder + "/orders.log"));
  // Rewritten before the two Create calls, so the -l branch has a file to print and entries from
  // an earlier run in the same folder are dropped.
  WriteFile(folder + "/cron/crontab.txt", "MAILTO=\"\"\n");
  scheduler.Create(TScheduledTask::ForProgram("Orders nightly", TTaskSchedule::DailyAt(2, 30), script));
  scheduler.Create(TScheduledTask::ForProgram("Orders month end", TTaskSchedule::MonthlyOn(28, 22, 0), script));
  {
    TTaskSchedulerForm list(setup, &mainWindow);
    list.findChild<QTableWidget*>(QStringLiteral("tblTasks"))->selectRow(0);
    capture(list, "task-scheduler");
  }
  {
    TNewTaskWizard wizard(TTaskDraft::NewTask(script), scheduler, scheduler.List(), setup.now, &mainWindow);
    wizard.show();
    // next() moves on to the schedule page, where weekly on Monday, Wednesday and Friday at 6:30
    // is set before the capture.
    wizard.next();
    wizard.findChild<QRadioButton*>(QStringLiteral("rbWeekly"))->setChecked(true);
    for (const char* day : {"chkMon", "chkWed", "chkFri"})
      wizard.findChild<QCheckBox*>(QString::fromLatin1(day))->setChecked(true);
    wizard.findChild<QTimeEdit*>(QStringLiteral("tmeWeekly"))->setTime(QTime(6, 30));
    capture(wizard, "new-task-schedule");
  }
}

}  // namespace pentra
