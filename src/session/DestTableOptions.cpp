/*
 * Persists a table destination: the table name, the load mode stored as its index in kLoadTypes,
 * the update key for keyed modes, and the SQL script options.
 */
#include "session/DestTableOptions.h"

#include <array>
#include <string_view>

namespace pentra {

namespace {

constexpr std::array<std::string_view, 4> kLoadTypes{"Append", "Replace", "Update", "Upsert"};
constexpr std::array<std::string_view, 4> kEncodings{"ANSI", "UTF-8", "UTF-8 + BOM", "Unicode"};

// An unknown or empty mode gives 0, which is "Append". "Upsert" gives 3.
int LoadTypeNumber(const std::string& mode) {
  for (size_t i = 0; i < kLoadTypes.size(); ++i) {
    if (kLoadTypes[i] == mode) return static_cast<int>(i);
  }
  return 0;
}

}  // namespace

std::vector<std::string> TDestTableOptions::LoadTypes() { return {kLoadTypes.begin(), kLoadTypes.end()}; }

std::vector<std::string> TDestTableOptions::SqlFileEncodings() { return {kEncodings.begin(), kEncodings.end()}; }

bool TDestTableOptions::IsKeyedLoadType(const std::string& loadType) { return loadType == "Update" || loadType == "Upsert"; }

bool TDestTableOptions::HasUpdateKey() const { return IsKeyedLoadType(LoadType); }

// Saving turns an empty mode into "Replace", stored as 1, so the object itself changes.
void TDestTableOptions::SaveToIni(TIniFile& ini, const std::string& section) {
  if (LoadType.empty()) LoadType = "Replace";
  ini.WriteString(section, "DestTable", DestTable);
  ini.WriteInteger(section, "LoadType", LoadTypeNumber(LoadType));
  // For Append and Replace no key is written, so a key already in the document is left as it
  // stands.
  if (HasUpdateKey()) ini.WriteString(section, "UpdateKey", UpdateKey);
  ini.WriteBool(section, "SaveToSql", SaveToSql);
  ini.WriteString(section, "SaveToSqlFile", SaveToSqlFile);
  ini.WriteString(section, "SqlToSqlEncoding", SqlToSqlEncoding);
}

// A missing LoadType reads as 0, which is "Append". An out-of-range number keeps the current mode.
// UpdateKey is read whatever the mode.
void TDestTableOptions::LoadFromIni(const TIniFile& ini, const std::string& section) {
  DestTable = ini.ReadString(section, "DestTable");
  if (DestTable.empty()) DestTable = ini.ReadString(section, "Table");
  const int loadType = ini.ReadInteger(section, "LoadType", 0);
  if (loadType >= 0 && loadType < static_cast<int>(kLoadTypes.size())) LoadType = kLoadTypes[loadType];
  UpdateKey = ini.ReadString(section, "UpdateKey");
  SaveToSql = ini.ReadBool(section, "SaveToSql", false);
  SaveToSqlFile = ini.ReadString(section, "SaveToSqlFile");
  SqlToSqlEncoding = ini.ReadString(section, "SqlToSqlEncoding");
}

// Whether the keys are compared depends only on this object's mode, not on the other's.
bool TDestTableOptions::IsSame(const TDataConvertModel& other) const {
  const auto* o = dynamic_cast<const TDestTableOptions*>(&other);
  if (!o) return false;
  // The key is kept only for the modes that write it, so only there it can differ.
  const bool sameKey = !HasUpdateKey() || UpdateKey == o->UpdateKey;
  return DestTable == o->DestTable && LoadType == o->LoadType && sameKey &&
         SaveToSql == o->SaveToSql && SaveToSqlFile == o->SaveToSqlFile && SqlToSqlEncoding == o->SqlToSqlEncoding;
}

}  // namespace pentra
