#pragma once
// Runs the command-line program as a user would, with its own home folder so that its
// settings and data stay inside the test's folder.
#include <sys/types.h>

#include <string>
#include <vector>

namespace pentra::testing {

struct CliResult {
  int exitCode = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// How the program's process is started beyond its arguments.
struct CliStart {
  bool onTerminal = false;     // standard error is a pseudo-terminal; err is what it showed
  long fileSizeLimit = 0;      // no file grows beyond this many bytes (0: no limit), as on a full disk
  std::string input;           // the file standard input reads; empty: the test's own
};

// Runs PENTRA_CLI with the arguments in the working folder; HOME and the XDG folders point
// below home.
CliResult RunCli(const std::vector<std::string>& arguments, const std::string& workingFolder, const std::string& home,
                 const CliStart& start = {});

// Starts PENTRA_CLI the same way without waiting for it; its output goes nowhere. The caller
// waits for the process (or kills it) by the answered id.
pid_t StartCli(const std::vector<std::string>& arguments, const std::string& workingFolder, const std::string& home);

}  // namespace pentra::testing
