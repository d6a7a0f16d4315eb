#include "session/ConvertMiscOptions.h"

namespace pentra {

void TConvertMiscOptions::SaveToFile(const std::string& fileName, const std::string& section) {
  TIniFile ini = OpenSessionWriter(fileName);
  ini.WriteInteger(section, "ErrorsToAllow", ErrorsToAllow);
  ini.WriteString(section, "LogFile", LogFile);
  ini.WriteBool(section, "KeepUnconvertibleValues", KeepUnconvertibleValues);
}

void TConvertMiscOptions::LoadFromFile(const std::string& fileName, const std::string& section) {
  const TIniFile ini = OpenSessionReader(fileName);
  ErrorsToAllow = ini.ReadInteger(section, "ErrorsToAllow", kDefaultErrorsToAllow);
  LogFile = ini.ReadString(section, "LogFile");
  KeepUnconvertibleValues = ini.ReadBool(section, "KeepUnconvertibleValues", false);
}

bool TConvertMiscOptions::IsSame(const TDataConvertModel& other) const {
  const auto* o = dynamic_cast<const TConvertMiscOptions*>(&other);
  return o && ErrorsToAllow == o->ErrorsToAllow && LogFile == o->LogFile &&
         KeepUnconvertibleValues == o->KeepUnconvertibleValues;
}

}  // namespace pentra
