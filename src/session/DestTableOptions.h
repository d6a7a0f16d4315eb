#pragma once
// The destination table, its write mode and update key, and the optional SQL file written
// instead of the database.
#include <string>
#include <vector>

#include "session/DataConvertModel.h"

namespace pentra {

class TDestTableOptions : public TDataConvertModel {
public:
  std::string Schema;  // copied from the schema options; not persisted here
  std::string DestTable;
  std::string LoadType;  // "Append", "Replace", "Update", "Upsert"; "LoadType" 0..3 in the file
  std::string UpdateKey;
  bool SaveToSql = false;
  std::string SaveToSqlFile;
  std::string SqlToSqlEncoding = "ANSI";  // "ANSI", "UTF-8", "UTF-8 + BOM", "Unicode"

  // The write modes and the SQL file's encodings, in the order the page lists them.
  static std::vector<std::string> LoadTypes();
  static std::vector<std::string> SqlFileEncodings();
  // "Update" and "Upsert" write by key.
  static bool IsKeyedLoadType(const std::string& loadType);
  bool HasUpdateKey() const;

  // An empty mode is first set to "Replace"; "UpdateKey" is written only for the key modes.
  void SaveToIni(TIniFile& ini, const std::string& section) override;
  // "Table" stands in for an empty "DestTable"; a "LoadType" outside 0..3 keeps the mode.
  void LoadFromIni(const TIniFile& ini, const std::string& section) override;
  bool IsSame(const TDataConvertModel& other) const override;
};

}  // namespace pentra
