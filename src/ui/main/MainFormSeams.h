#pragma once
// What the windows of the import wizard, the SQL windows and the automation tools give the
// main window. Each is optional: without it the main window keeps its commands disabled.
class QWidget;
class QString;

namespace pentra {

class TConvertTypeOptions;

// The import wizards and the start dialog.
class TWizardLauncher {
public:
  virtual ~TWizardLauncher() = default;
  // Runs the wizard of the type options modally: a new session when sessionFile is empty,
  // else the saved session of that file.
  virtual void RunWizard(QWidget* parent, const TConvertTypeOptions& type, const QString& sessionFile) = 0;
  virtual void ShowStartDialog(QWidget* parent) = 0;
};

// SQL windows on the main window's connection. Each returns a new child window, which the
// caller owns; an error raises.
class TSqlWindowFactory {
public:
  virtual ~TSqlWindowFactory() = default;
  virtual QWidget* NewQueryWindow() = 0;
  virtual QWidget* OpenSqlFile(const QString& fileName) = 0;
  // A window with the statement in its editor, run at once.
  virtual QWidget* RunStatement(const QString& sql) = 0;
};

// Batch files and scheduled tasks.
class TAutomationWindows {
public:
  virtual ~TAutomationWindows() = default;
  virtual void CreateBatchFile(QWidget* parent) = 0;
  virtual void ShowTaskScheduler(QWidget* parent) = 0;
};

// The create-table dialog of a new table; the tree reloads after it created one.
class TTableWindows {
public:
  virtual ~TTableWindows() = default;
  // True when a table was created.
  virtual bool CreateTable(QWidget* parent) = 0;
};

struct TMainFormSeams {
  TWizardLauncher* wizards = nullptr;
  TSqlWindowFactory* sqlWindows = nullptr;
  TAutomationWindows* automation = nullptr;
  TTableWindows* tables = nullptr;
};

}  // namespace pentra
