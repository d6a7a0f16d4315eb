#pragma once
// Runs a program found on PATH with a text on its standard input and collects what it
// writes, for the crontab program and the shell that starts a task at once.
#include <string>
#include <string_view>
#include <vector>

namespace pentra {

struct TProcessResult {
  int ExitCode = -1;  // 128 + signal number when a signal ended the program
  std::string Output;
  std::string ErrorOutput;
};

// arguments[0] is the program, looked up on PATH. Raises an error when it can not start.
TProcessResult RunProcess(const std::vector<std::string>& arguments, std::string_view input = {});

}  // namespace pentra
