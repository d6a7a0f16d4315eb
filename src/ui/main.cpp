// pentravisor: the windowed program; with parameters it runs like pentravisor-cli.
#include <QApplication>

#include "app/Main.h"
#include "session/CoreClasses.h"
#include "session/ProgramObjects.h"
#include "ui/MainForm.h"

int main(int argc, char** argv) {
  pentra::RegisterCoreClasses();
  pentra::InstallProgramHooks();
  return pentra::RunProgram(argc, argv, [&] {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Pentravisor");
    pentra::TMainForm form;
    form.show();
    return QApplication::exec();
  });
}
