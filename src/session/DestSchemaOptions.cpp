/*
 * Persists the destination schema under "DestSchema", reading the older key "Schema" when the new
 * one is empty.
 */
#include "session/DestSchemaOptions.h"

namespace pentra {

void TDestSchemaOptions::SaveToIni(TIniFile& ini, const std::string& section) {
  ini.WriteString(section, "DestSchema", DestSchema);
}

void TDestSchemaOptions::LoadFromIni(const TIniFile& ini, const std::string& section) {
  DestSchema = ini.ReadString(section, "DestSchema");
  if (DestSchema.empty()) DestSchema = ini.ReadString(section, "Schema");
}

// Comparison is case-sensitive, so schemas differing only in case count as different.
bool TDestSchemaOptions::IsSame(const TDataConvertModel& other) const {
  const auto* o = dynamic_cast<const TDestSchemaOptions*>(&other);
  return o && DestSchema == o->DestSchema;
}

}  // namespace pentra
