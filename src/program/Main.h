#pragma once
// The program entry shared by both programs.
#include <functional>
#include <string>
#include <vector>

namespace pentra {

// Runs the program with its command line. With parameters: a command-line run, exit code
// 0 (all succeeded), 1 (an item failed) or 2 (nothing could run). Without parameters:
// runGui opens the main window and returns its exit code; when runGui is empty (the
// command-line program) the usage is printed and the exit code is 2.
int RunProgram(int argc, char** argv, const std::function<int()>& runGui);

// The application object's part of RunProgram: builds the global TPentravisor over the
// arguments (the program first) and runs it; the object is gone afterwards.
int RunApplication(std::vector<std::string> arguments, const std::function<int()>& runGui);

std::string UsageText(const std::string& programName);
std::string VersionText();

}  // namespace pentra
