#pragma once
// The controller of the XML source page: it copies the file, record path, sublevel and
// record-on path between the page and the XML source options, in that order, and checks
// that a file is chosen. In an N To 1 session the page shows the folder's first file, which
// the user cannot change there.
#include "wizard/PartControllers.h"

namespace pentra {

class TXmlSourceView;

class TXmlSourceController : public TSourceController {
public:
  void InitUI() override;
  void SaveSessionOptions() override;
  void LoadSessionOptions() override;
  // The source options are pointed at the file, and the page reads it as if its name was
  // typed into the file box.
  void SetSourceFile(const std::string& path) override;

  TXmlSourceView& SourceView();
};

}  // namespace pentra
