#pragma once
// The batch-file dialog and the task windows as the main window and the session save
// dialog reach them.
#include <string>

#include <QString>

#include "ui/automation/FileShower.h"
#include "ui/automation/TaskSchedulerForm.h"
#include "ui/main/MainFormSeams.h"
#include "ui/sql/SqlWindows.h"

namespace pentra {

class TLogonBatchFileCreator;

struct TAutomationSetup {
  TTaskSetup tasks;
  // The program the batch files start; empty: the running program.
  std::string programPath;
  // Shows a written batch file: the program's file window.
  TFileShower showFile = [](QWidget* parent, const QString& fileName) { ShowFileModal(fileName, parent); };
  // Without one the program's batch-file creator serves.
  const TLogonBatchFileCreator* creator = nullptr;
};

class TAutomationTools : public TAutomationWindows {
public:
  explicit TAutomationTools(TAutomationSetup setup = {}) : setup_(std::move(setup)) {}

  // The batch-file dialog with empty fields.
  void CreateBatchFile(QWidget* parent) override { MakeBatchFile(parent, QString()); }
  void ShowTaskScheduler(QWidget* parent) override;
  // The batch-file dialog preset for a saved session file.
  void MakeBatchFile(QWidget* parent, const QString& sessionFile);
  // The new-task wizard on the program, then the task list.
  void ScheduleProgram(QWidget* parent, const QString& program);

private:
  const TLogonBatchFileCreator& Creator() const;

  TAutomationSetup setup_;
};

}  // namespace pentra
