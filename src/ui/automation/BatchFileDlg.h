#pragma once
// "Create Batch File": the logons that go into the session file, the session (or task)
// file, the log file and the script; "OK" writes them and shows the script, "Create &&
// Schedule Task" writes them and schedules the script, "Cancel" closes.
#include <functional>

#include <QDialog>

#include "ui/automation/FileShower.h"

namespace pentra {

class TBatchFileDialogModel;
class TFileEdit;

class TBatchFileDlg : public QDialog {
  Q_OBJECT
public:
  // showFile shows the written script after "OK"; scheduleTask(dialog, script) runs the
  // scheduling after "Create && Schedule Task" and returns when it is done.
  TBatchFileDlg(TBatchFileDialogModel& model, TFileShower showFile,
                std::function<void(QWidget*, const QString&)> scheduleTask, QWidget* parent = nullptr);

  // Fills the three file fields from the session file, as the model presets them.
  void SetSessionFile(const QString& sessionFile);

private:
  void Create(bool schedule);
  void ShowPresets();

  TBatchFileDialogModel& model_;
  TFileShower showFile_;
  std::function<void(QWidget*, const QString&)> scheduleTask_;
  TFileEdit* edtSessionFile_;
  TFileEdit* edtLogFile_;
  TFileEdit* edtBatchFile_;
};

}  // namespace pentra
