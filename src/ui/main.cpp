// pentravisor: the windowed program; with parameters it runs like pentravisor-cli.
#include "program/CoreClasses.h"
#include "program/Main.h"
#include "ui/GuiRun.h"
#include "ui/automation/AutomationWindows.h"
#include "ui/dialogs/TableWindows.h"
#include "ui/main/MainFormSeams.h"
#include "ui/wizard/WizardLauncher.h"

int main(int argc, char** argv) {
  pentra::RegisterCoreClasses();
  // The wizards, SQL windows and automation windows join here as they are built.
  pentra::TAutomationTools automation;
  pentra::TConvertWizardLauncher wizards(pentra::TWizardSeams{
      [&automation](QWidget* parent, const QString& sessionFile) { automation.MakeBatchFile(parent, sessionFile); }});
  pentra::TMainFormSeams seams;
  seams.wizards = &wizards;
  seams.automation = &automation;
  pentra::TCreateTableWindows tables;
  seams.tables = &tables;
  return pentra::RunProgram(argc, argv, [&] { return pentra::RunGui(argc, argv, seams); });
}
