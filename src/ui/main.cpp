// pentravisor: the windowed program; with parameters it runs like pentravisor-cli.
#include <QApplication>

#include "program/CoreClasses.h"
#include "program/Main.h"
#include "ui/MainForm.h"

int main(int argc, char** argv) {
  pentra::RegisterCoreClasses();
  return pentra::RunProgram(argc, argv, [&] {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Pentravisor");
    pentra::TMainForm form;
    form.show();
    return QApplication::exec();
  });
}
