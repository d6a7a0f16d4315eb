#pragma once
// The type record of a session: which kind of source goes into which kind of destination.
// It decides between 1 To 1 and N To 1 everywhere.
#include <optional>
#include <string>

#include "session/DataConvertModel.h"

namespace pentra {

class TConvertTypeOptions : public TDataConvertModel {
public:
  std::string ConvertType;      // "XmlToTable", "XmlSetToTable"
  std::string SourceType;       // "Xml", "XmlSet"
  std::string DestType;         // "Table"
  std::string SourceStoreType;  // "File" or "Url" for a 1 To 1 source

  // SourceType / DestType are the texts before / after the first "To" of the key.
  static TConvertTypeOptions CreateFromTypeKey(const std::string& typeKey);
  // The four keys of the file's detected section; nothing when the file names no
  // source or destination type (the caller then goes by the file's extension).
  static std::optional<TConvertTypeOptions> CreateFromSessionFile(const std::string& fileName);
  // Reads only "SourceStoreType" from the detected section of a file.
  void LoadSourceStoreType(const std::string& fileName);

  bool IsOneToOne() const;
  bool IsNToOne() const;
  bool IsNToN() const;
  // The text before the first "Set": "XmlSet" gives "Xml".
  static std::string ItemTypeOf(const std::string& type);

  // A copy whose empty source or destination type is filled from the type key.
  TConvertTypeOptions Copy() const;
  // The text the factory's messages quote.
  std::string TypeText() const;

  void SaveToIni(TIniFile& ini, const std::string& section) override;
  void LoadFromIni(const TIniFile& ini, const std::string& section) override;
  bool IsSame(const TDataConvertModel& other) const override;
};

}  // namespace pentra
