#pragma once
// "Convert Rows " on the summary page: the choice, the row count and the rows to skip,
// shown and saved as TRowsSelection decides.
#include "wizard/DataConvertController.h"

namespace pentra {

class TConvertRowsSelectUIPackage;

class TConvertRowsSelectController : public TDataConvertController {
public:
  // The choice is "All" and the count, "Skip Rows" and its label are hidden.
  void InitUI() override;
  void LoadSessionOptions() override;
  void SaveSessionOptions() override;

private:
  void ShowPart(bool shown);
  TConvertRowsSelectUIPackage& Controls();
};

}  // namespace pentra
