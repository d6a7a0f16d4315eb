#pragma once
// "Errors to allow" and "Log File" on the summary page. The log file is chosen with the
// browse button only; a new wizard proposes the day's log in the data folder, and a file
// that cannot be written is refused with a message and the field cleared.
#include "wizard/DataConvertController.h"

namespace pentra {

class TConvertMiscUIPackage;

class TConvertMiscController : public TDataConvertController {
public:
  void InitUI() override;
  void LoadSessionOptions() override;
  void SaveSessionOptions() override;

private:
  void LogFileChanged();
  void Browse();
  TConvertMiscUIPackage& Controls();
};

}  // namespace pentra
