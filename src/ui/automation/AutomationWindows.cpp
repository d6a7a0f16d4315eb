/*
 * Opens the batch-file dialog and the task scheduler from the setup given at construction; a batch
 * file created with scheduling goes straight into a new task.
 */
#include "ui/automation/AutomationWindows.h"

#include "automation/BatchFileDialogModel.h"
#include "program/Pentravisor.h"
#include "ui/automation/BatchFileDlg.h"

namespace pentra {

const TLogonBatchFileCreator& TAutomationTools::Creator() const {
  // With no creator in the setup, the program's shared one is taken at each call.
  return setup_.creator ? *setup_.creator : *TPentravisor::GetInstance().Objects().batchFileCreator;
}

void TAutomationTools::ShowTaskScheduler(QWidget* parent) {
  TTaskSchedulerForm form(setup_.tasks, parent);
  form.exec();
}

void TAutomationTools::MakeBatchFile(QWidget* parent, const QString& sessionFile) {
  TBatchFileDialogModel model(Creator());
  model.SetProgramPath(setup_.programPath);
  TBatchFileDlg dialog(model, setup_.showFile,
                       [this](QWidget* over, const QString& script) { ScheduleProgram(over, script); }, parent);
  if (!sessionFile.isEmpty()) dialog.SetSessionFile(sessionFile);
  dialog.exec();
}

void TAutomationTools::ScheduleProgram(QWidget* parent, const QString& program) {
  TTaskSchedulerForm form(setup_.tasks, parent);
  // The new task is prepared for the program before the form is shown.
  form.NewTask(program);
  form.exec();
}

}  // namespace pentra
