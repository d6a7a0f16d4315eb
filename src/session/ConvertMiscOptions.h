#pragma once
// The error limit and the log file of a run.
#include <string>

#include "session/DataConvertModel.h"

namespace pentra {

class TConvertMiscOptions : public TDataConvertModel {
public:
  static constexpr int kDefaultErrorsToAllow = 50;

  int ErrorsToAllow = kDefaultErrorsToAllow;  // 0 or less: no limit
  std::string LogFile;                        // the log of a windowed run

  void SaveToFile(const std::string& fileName, const std::string& section) override;
  void LoadFromFile(const std::string& fileName, const std::string& section) override;
  bool IsSame(const TDataConvertModel& other) const override;
};

}  // namespace pentra
