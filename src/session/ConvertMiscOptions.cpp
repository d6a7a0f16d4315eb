/*
 * Stores the three misc options in one ini section and compares them field by field. A missing key
 * reads back as the default: 50 errors, an empty log file, and false.
 */
#include "session/ConvertMiscOptions.h"

namespace pentra {

void TConvertMiscOptions::SaveToIni(TIniFile& ini, const std::string& section) {
  ini.WriteInteger(section, "ErrorsToAllow", ErrorsToAllow);
  ini.WriteString(section, "LogFile", LogFile);
  ini.WriteBool(section, "KeepUnconvertibleValues", KeepUnconvertibleValues);
}

void TConvertMiscOptions::LoadFromIni(const TIniFile& ini, const std::string& section) {
  ErrorsToAllow = ini.ReadInteger(section, "ErrorsToAllow", kDefaultErrorsToAllow);
  LogFile = ini.ReadString(section, "LogFile");
  KeepUnconvertibleValues = ini.ReadBool(section, "KeepUnconvertibleValues", false);
}

bool TConvertMiscOptions::IsSame(const TDataConvertModel& other) const {
  // Any other model class never counts as the same, since the cast then gives null.
  const auto* o = dynamic_cast<const TConvertMiscOptions*>(&other);
  return o && ErrorsToAllow == o->ErrorsToAllow && LogFile == o->LogFile &&
         KeepUnconvertibleValues == o->KeepUnconvertibleValues;
}

}  // namespace pentra
