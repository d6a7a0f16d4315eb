// pentravisor-cli: the command-line program, without the Qt toolkit.
#include "app/Main.h"

int main(int argc, char** argv) { return pentra::RunProgram(argc, argv, nullptr); }
