#pragma once
// The source side of an XML import: the file (or the URL it comes from), the record path,
// the sublevel and the record-on path, and the XML reader configured from them.
#include <string>

#include "session/FileSourceOptions.h"

namespace pentra {

class TXmlReader;

class TXmlSourceOptions : public TFileSourceOptions {
public:
  TXmlSourceOptions();

  const std::string& DataItem() const { return dataItem_; }
  // A non-empty record path also sets the suggested table name from it.
  void SetDataItem(const std::string& recordPath);
  int Sublevel = 1;
  std::string RecordOn;
  // Character references (&#233;) stay as written instead of becoming their characters.
  bool KeepCharRefs = false;

  // The element named by the segment before the record element: <root>|<orders>|<order>
  // gives orders, <root>|<order> gives root.
  static std::string TableNameOfRecordPath(const std::string& recordPath);

  // The file-name flags, the file (which must exist and not be empty), record path,
  // sublevel, record-on path and character-reference rule go to the reader.
  void ConfigDataReader() override;
  // A name absent as given is tried as name + "^1", and a name with "^" as its part before
  // the first "^".
  int IndexOfColumn(const std::string& name) const override;

  void SaveToIni(TIniFile& ini, const std::string& section) override;
  // "RecordTag" stands in for an empty "DataItem" as "|" + its name; "Sublevel" defaults to 1.
  // "KeepCharRefs" is written only when set, so a session that decodes them reads as before.
  void LoadFromIni(const TIniFile& ini, const std::string& section) override;
  bool IsSame(const TDataConvertModel& other) const override;

private:
  std::string dataItem_;
  TXmlReader* xmlReader_;  // owned by the base as the source's reader
};

}  // namespace pentra
