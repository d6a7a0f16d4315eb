#pragma once
// The windowed run of the program: the Qt application titled "Pentravisor", the exception
// report for errors, the automatic update check and the main window as the main form with
// every window it opens.
namespace pentra {

// Returns when the main window has closed, with the exit code of the event loop.
int RunGui(int& argc, char** argv);

}  // namespace pentra
