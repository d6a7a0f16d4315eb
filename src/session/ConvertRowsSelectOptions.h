#pragma once
// Which rows of a source are imported: all of them, or a window after skipped rows.
#include <string>

#include "session/DataConvertModel.h"

namespace pentra {

class TConvertRowsSelectOptions : public TDataConvertModel {
public:
  std::string LoadRowsType = "All";  // "All" or "Part"
  int LoadRows = 0;                  // rows to import; 0 when "All" was chosen
  int SkipRows = 0;                  // rows to skip first

  // The window applies only when the type is "part" in any letter case.
  bool IsPart() const;

  void SaveToIni(TIniFile& ini, const std::string& section) override;
  // Raises for a negative skip count of a row window.
  void LoadFromIni(const TIniFile& ini, const std::string& section) override;
  bool IsSame(const TDataConvertModel& other) const override;
};

}  // namespace pentra
