// pentravisor: the windowed program; with parameters it runs like pentravisor-cli.
#include "program/CoreClasses.h"
#include "program/Main.h"
#include "ui/GuiRun.h"

int main(int argc, char** argv) {
  pentra::RegisterCoreClasses();
  return pentra::RunProgram(argc, argv, [&] { return pentra::RunGui(argc, argv); });
}
