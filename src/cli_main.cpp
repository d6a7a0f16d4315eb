// pentravisor-cli: the command-line program, without the Qt toolkit.
#include "program/CoreClasses.h"
#include "program/Main.h"

int main(int argc, char** argv) {
  pentra::RegisterCoreClasses();
  return pentra::RunProgram(argc, argv, nullptr);
}
