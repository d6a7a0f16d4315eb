/*
 * Handles the command line: answers to version and help, the windowed run when there are no
 * arguments, and otherwise the application run, which maps an aborted construction to exit code 2.
 */
#include "app/Main.h"

#include <iostream>
#include <string_view>

#include "app/AppHooks.h"
#include "app/DebugHelper.h"
#include "app/Pentravisor.h"

namespace pentra {

std::string VersionText() { return std::string("Pentravisor ") + PENTRA_VERSION; }

std::string UsageText(const std::string& programName) {
  return "Usage: " + programName +
         " [session=FILE | workspace=FILE | sql=FILE | dest_sql=FILE] [logfile=FILE]\n"
         "       [sqlite_database=FILE] [sqlite_password=TEXT] [sqlite_unicode=1]\n"
         "       " + programName + " --help | --version\n"
         "Exit codes: 0 every item succeeded, 1 an item failed or ended Partly,\n"
         "            2 nothing could run (no logon, missing or invalid session or workspace file).\n";
}

int RunProgram(int argc, char** argv, const std::function<int()>& runGui) {
  const std::string program = argc > 0 ? std::string(argv[0]) : "pentravisor";
  // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0. So "/usr/bin/pentravisor"
  // becomes "pentravisor", and a bare name stays whole.
  const std::string name = program.substr(program.find_last_of('/') + 1);
  if (argc <= 1) {
    if (runGui) return runGui();
    std::cerr << UsageText(name);
    return 2;
  }
  const std::string_view first = argv[1];
  if (first == "--version") {
    std::cout << VersionText() << "\n";
    return 0;
  }
  if (first == "--help" || first == "-h") {
    std::cout << UsageText(name);
    return 0;
  }
  // Only the first argument is checked for flags; the whole list, program name included, is passed
  // on.
  return RunApplication(std::vector<std::string>(argv, argv + argc), runGui);
}

int RunApplication(std::vector<std::string> arguments, const std::function<int()>& runGui) {
  TDebugHelper::Instance();  // the debug log listens from the start
  TApp::SetCommandLine(std::move(arguments));
  // The hook is stored before the instance runs, so RunGui can find it.
  if (runGui) AppHooks().runGui = runGui;
  try {
    return TPentravisor::GetInstance().Run();
  } catch (const TAbort&) {
    return 2;  // the construction failed and has shown why
  }
}

}  // namespace pentra
