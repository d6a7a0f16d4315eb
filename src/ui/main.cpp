// pentravisor: the windowed program; with parameters it runs like pentravisor-cli.
#include <memory>

#include "app/RegistryStore.h"
#include "program/CoreClasses.h"
#include "program/Main.h"
#include "program/Pentravisor.h"
#include "ui/GuiRun.h"
#include "ui/automation/AutomationWindows.h"
#include "ui/main/MainFormSeams.h"
#include "ui/sql/SqlWindows.h"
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
  return pentra::RunProgram(argc, argv, [&] {
    // The SQL windows work on the destination database's connection.
    const std::unique_ptr<pentra::TRegistryStore> store = pentra::CreateRegistryStore();
    std::unique_ptr<pentra::TSqlWindows> sqlWindows;
    if (pentra::TDBObjectFactory* factory = pentra::TPentravisor::GetInstance().Objects().destDBFactory.get()) {
      sqlWindows = std::make_unique<pentra::TSqlWindows>(*factory, *store);
      seams.sqlWindows = sqlWindows.get();
    }
    return pentra::RunGui(argc, argv, seams);
  });
}
