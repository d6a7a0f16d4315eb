// pentravisor-cli: the command-line program, without the Qt toolkit.
#include "app/Main.h"
#include "session/CoreClasses.h"
#include "session/ProgramObjects.h"

int main(int argc, char** argv) {
  pentra::RegisterCoreClasses();
  pentra::InstallProgramHooks();
  return pentra::RunProgram(argc, argv, nullptr);
}
