// pentravisor: the windowed program; with parameters it runs like pentravisor-cli.
#include <memory>

#include "app/RegistryStore.h"
#include "program/CoreClasses.h"
#include "program/Main.h"
#include "program/Pentravisor.h"
#include "ui/GuiRun.h"
#include "ui/automation/AutomationWindows.h"
#include "ui/dialogs/TableWindows.h"
#include "ui/main/MainFormSeams.h"
#include "ui/sql/SqlWindows.h"
#include "ui/wizard/WizardLauncher.h"

int main(int argc, char** argv) {
  pentra::RegisterCoreClasses();
  return pentra::RunProgram(argc, argv, [&] {
    // The windows work on the destination database's connection.
    const std::unique_ptr<pentra::TRegistryStore> store = pentra::CreateRegistryStore();
    pentra::TMainFormSeams seams;
    std::unique_ptr<pentra::TSqlWindows> sqlWindows;
    std::unique_ptr<pentra::TSqlResultViewer> resultViewer;
    if (pentra::TDBObjectFactory* factory = pentra::TPentravisor::GetInstance().Objects().destDBFactory.get()) {
      sqlWindows = std::make_unique<pentra::TSqlWindows>(*factory, *store);
      resultViewer = std::make_unique<pentra::TSqlResultViewer>(*factory);
      seams.sqlWindows = sqlWindows.get();
    }
    pentra::TAutomationTools automation;
    pentra::TConvertWizardLauncher wizards(pentra::TWizardSeams{
        [&automation](QWidget* parent, const QString& sessionFile) { automation.MakeBatchFile(parent, sessionFile); },
        resultViewer.get()});
    pentra::TCreateTableWindows tables;
    seams.wizards = &wizards;
    seams.automation = &automation;
    seams.tables = &tables;
    return pentra::RunGui(argc, argv, seams);
  });
}
