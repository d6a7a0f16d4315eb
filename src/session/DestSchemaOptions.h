#pragma once
// The destination schema (empty for SQLite, which has none).
#include <string>

#include "session/DataConvertModel.h"

namespace pentra {

class TDestSchemaOptions : public TDataConvertModel {
public:
  std::string DestSchema;

  void SaveToIni(TIniFile& ini, const std::string& section) override;
  // An empty "DestSchema" falls back to the older key "Schema".
  void LoadFromIni(const TIniFile& ini, const std::string& section) override;
  bool IsSame(const TDataConvertModel& other) const override;
};

}  // namespace pentra
