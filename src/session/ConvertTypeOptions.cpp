/*
 * Builds and persists the type record of a session. A type key such as "XmlSetToTable" is split at
 * its first "To" into a source type and a destination type. Whether "Set" occurs in each side then
 * classifies the session as 1 To 1, N To 1 or N To N. A record comes either from a key alone or
 * from the four keys of a session file's detected section.
 */
#include "session/ConvertTypeOptions.h"

#include "session/SessionFile.h"

namespace pentra {

namespace {

// Case-sensitive substring test: "Set" anywhere in the text counts.
bool HasSet(const std::string& type) { return type.find("Set") != std::string::npos; }

// For "XmlSetToTable", "To" is found at 6, giving source "XmlSet" and destination "Table". A key
// with no "To" clears both outputs.
void SplitTypeKey(const std::string& typeKey, std::string& sourceType, std::string& destType) {
  const size_t to = typeKey.find("To");
  if (to == std::string::npos) {
    sourceType.clear();
    destType.clear();
    return;
  }
  sourceType = typeKey.substr(0, to);
  destType = typeKey.substr(to + 2);
}

}  // namespace

// SourceStoreType stays empty; only a file can supply it.
TConvertTypeOptions TConvertTypeOptions::CreateFromTypeKey(const std::string& typeKey) {
  TConvertTypeOptions options;
  options.ConvertType = typeKey;
  SplitTypeKey(typeKey, options.SourceType, options.DestType);
  return options;
}

// No detected section gives nothing. After loading, an empty source or destination type also gives
// nothing, even when ConvertType is set.
std::optional<TConvertTypeOptions> TConvertTypeOptions::CreateFromSessionFile(const std::string& fileName) {
  const std::string section = DetectSection(fileName);
  if (section.empty()) return std::nullopt;
  TConvertTypeOptions options;
  options.LoadFromFile(fileName, section);
  if (options.SourceType.empty() || options.DestType.empty()) return std::nullopt;
  return options;
}

// With no detected section, the current value is kept. Only this key is read, and the file is
// opened on its own.
void TConvertTypeOptions::LoadSourceStoreType(const std::string& fileName) {
  const std::string section = DetectSection(fileName);
  if (section.empty()) return;
  SourceStoreType = OpenSession(fileName).ReadString(section, "SourceStoreType");
}

// A session with a set destination but a single source matches none of the three tests.
bool TConvertTypeOptions::IsOneToOne() const { return !HasSet(SourceType) && !HasSet(DestType); }
bool TConvertTypeOptions::IsNToOne() const { return HasSet(SourceType) && !HasSet(DestType); }
bool TConvertTypeOptions::IsNToN() const { return HasSet(SourceType) && HasSet(DestType); }

// Without "Set", find returns npos and the whole text comes back: "Xml" gives "Xml".
std::string TConvertTypeOptions::ItemTypeOf(const std::string& type) { return type.substr(0, type.find("Set")); }

// Only empty types are filled, so a stored type that differs from the key is kept. A key without
// "To" fills nothing.
TConvertTypeOptions TConvertTypeOptions::Copy() const {
  TConvertTypeOptions copy = *this;
  std::string sourceType, destType;
  SplitTypeKey(ConvertType, sourceType, destType);
  if (copy.SourceType.empty()) copy.SourceType = sourceType;
  if (copy.DestType.empty()) copy.DestType = destType;
  return copy;
}

std::string TConvertTypeOptions::TypeText() const {
  return "ConvertType: " + ConvertType + ", SourceType: " + SourceType + ", DestType: " + DestType +
         ", SourceStoreType: " + SourceStoreType;
}

// All four keys are written, empty ones included.
void TConvertTypeOptions::SaveToIni(TIniFile& ini, const std::string& section) {
  ini.WriteString(section, "ConvertType", ConvertType);
  ini.WriteString(section, "SourceType", SourceType);
  ini.WriteString(section, "DestType", DestType);
  ini.WriteString(section, "SourceStoreType", SourceStoreType);
}

void TConvertTypeOptions::LoadFromIni(const TIniFile& ini, const std::string& section) {
  ConvertType = ini.ReadString(section, "ConvertType");
  SourceType = ini.ReadString(section, "SourceType");
  DestType = ini.ReadString(section, "DestType");
  SourceStoreType = ini.ReadString(section, "SourceStoreType");
}

bool TConvertTypeOptions::IsSame(const TDataConvertModel& other) const {
  const auto* o = dynamic_cast<const TConvertTypeOptions*>(&other);
  return o && ConvertType == o->ConvertType && SourceType == o->SourceType && DestType == o->DestType &&
         SourceStoreType == o->SourceStoreType;
}

}  // namespace pentra
