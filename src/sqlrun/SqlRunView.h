#pragma once
// What an SQL window shows once a run has ended: the grid with its status text, or the
// message panel with the error in red and the total and time. What became of a transaction
// the text began (rolled back, or still open) is said in red: in the message panel, or
// above the grid.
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
  std::string warning;          // shown in red with the grid
};

TSqlRunView RunView(const TSqlRunResult& result);

}  // namespace pentra
