#pragma once
// The error limit, the log file of a run, and whether values their columns cannot hold are
// stored as they came.
#include <string>

#include "session/DataConvertModel.h"

namespace pentra {

class TConvertMiscOptions : public TDataConvertModel {
public:
  static constexpr int kDefaultErrorsToAllow = 50;

  int ErrorsToAllow = kDefaultErrorsToAllow;  // 0 or less: no limit
  std::string LogFile;                        // the log of a windowed run
  // A value that cannot be converted to its column's number or date form is stored as it
  // came (SQLite's loose typing) instead of failing its row.
  bool KeepUnconvertibleValues = false;

  void SaveToIni(TIniFile& ini, const std::string& section) override;
  void LoadFromIni(const TIniFile& ini, const std::string& section) override;
  bool IsSame(const TDataConvertModel& other) const override;
};

}  // namespace pentra
