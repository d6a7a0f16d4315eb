#pragma once
// A session kind: its recent-files list, file-dialog filter, default extension and section.
#include <string>

namespace pentra {

struct TSessionFileSetting {
  std::string ListName;    // "SessionList", "NTo1SessionList"
  std::string Filter;      // "1 To 1 Xml Import Session (*.xif)|*.xif"
  std::string DefaultExt;  // "xif"
  std::string Section;     // "Load"
};

}  // namespace pentra
