#include "session/DestSchemaOptions.h"

namespace pentra {

void TDestSchemaOptions::SaveToFile(const std::string& fileName, const std::string& section) {
  OpenSessionWriter(fileName).WriteString(section, "DestSchema", DestSchema);
}

void TDestSchemaOptions::LoadFromFile(const std::string& fileName, const std::string& section) {
  const TIniFile ini = OpenSessionReader(fileName);
  DestSchema = ini.ReadString(section, "DestSchema");
  if (DestSchema.empty()) DestSchema = ini.ReadString(section, "Schema");
}

bool TDestSchemaOptions::IsSame(const TDataConvertModel& other) const {
  const auto* o = dynamic_cast<const TDestSchemaOptions*>(&other);
  return o && DestSchema == o->DestSchema;
}

}  // namespace pentra
