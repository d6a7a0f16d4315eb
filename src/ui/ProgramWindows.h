#pragma once
// The windows the main window opens, made once for the destination database and the user's
// settings: the import wizards, the SQL windows (also "View" on the wizard's run page), the
// batch-file and task windows, and Create Table.
#include "ui/automation/AutomationWindows.h"
#include "ui/dialogs/TableWindows.h"
#include "ui/main/MainFormSeams.h"
#include "ui/sql/SqlWindows.h"
#include "ui/wizard/WizardLauncher.h"

namespace pentra {

class TDBObjectFactory;
class TRegistryStore;

class TProgramWindows {
public:
  // Neither is owned.
  TProgramWindows(TDBObjectFactory& database, TRegistryStore& store);
  TProgramWindows(const TProgramWindows&) = delete;
  TProgramWindows& operator=(const TProgramWindows&) = delete;

  const TMainFormSeams& Seams() const { return seams_; }

private:
  TSqlWindows sqlWindows_;
  TSqlResultViewer resultViewer_;
  TAutomationTools automation_;
  TConvertWizardLauncher wizards_;
  TCreateTableWindows tables_;
  TMainFormSeams seams_;
};

}  // namespace pentra
