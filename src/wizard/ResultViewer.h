#pragma once
// The windows "View" on the run page opens to show what a run wrote. The SQL windows of the
// program implement it; a wizard without them leaves "View" disabled.
#include <string>

namespace pentra {

class TResultViewer {
public:
  virtual ~TResultViewer() = default;
  // A modal query window captioned "Query" on the logged-on database, running the
  // statement at once.
  virtual void ShowQuery(const std::string& sql) = 0;
  // The file window on the SQL file, captioned with its path.
  virtual void ShowFile(const std::string& fileName) = 0;
};

}  // namespace pentra
