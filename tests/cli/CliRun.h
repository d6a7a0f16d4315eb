#pragma once
// Runs the command-line program as a user would, with its own home folder so that its
// settings and data stay inside the test's folder.
#include <string>
#include <vector>

namespace pentra::testing {

struct CliResult {
  int exitCode = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs PENTRA_CLI with the arguments in the working folder; HOME and the XDG folders point
// below home. With onTerminal, standard error is a pseudo-terminal and err is what it showed.
CliResult RunCli(const std::vector<std::string>& arguments, const std::string& workingFolder, const std::string& home,
                 bool onTerminal = false);

}  // namespace pentra::testing
