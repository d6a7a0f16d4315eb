#pragma once
// What an SQL window shows once a run has ended: the grid with its status text, or the
// message panel with the error in red and the total and time.
#include <string>
#include <vector>

namespace pentra {

struct TSqlRunResult;

struct TMemoLine {
  std::string text;
  bool error = false;  // drawn in red
};

struct TSqlRunView {
  bool showGrid = false;
  std::vector<TMemoLine> memo;  // the message panel, when the grid is not shown
  std::string status;           // the status bar
};

TSqlRunView RunView(const TSqlRunResult& result);

}  // namespace pentra
