/*
 * Configures an XML source. The constructor makes a streaming XML reader, hands its ownership to
 * the base and keeps a raw pointer for configuring it. ConfigDataReader copies the options onto
 * that reader before a read. A non-empty record path also sets the suggested table name, both when
 * it is set and each time the reader is configured. Loading and saving add the XML keys after the
 * base file-source keys.
 */
#include "session/XmlSourceOptions.h"

#include <memory>

#include "xmlsource/XmlReader.h"

namespace pentra {

TXmlSourceOptions::TXmlSourceOptions() {
  auto reader = std::make_unique<TXmlReader>();
  // The source's reader serves runs and field maps: it streams the file wherever the record
  // path allows, so memory does not grow with the file. (Previews read the cached document.)
  reader->SetStreamed(true);
  // The pointer is taken before the move, while reader still holds the object; after SetReader,
  // reader is empty.
  xmlReader_ = reader.get();
  SetReader(std::move(reader));
}

std::string TXmlSourceOptions::TableNameOfRecordPath(const std::string& recordPath) {
  std::string name = recordPath;
  // For example, with "<root>|<orders>|<order>" the last '|' comes before <order> and the one
  // before it comes before <orders>. That gives "<orders>", and stripping the brackets gives
  // "orders". With fewer than two '|' the whole path is kept and only its first bracketed name is
  // taken. A name without a closing '>' stays as it is, so "|order" is returned unchanged.
  const size_t last = recordPath.rfind('|');
  if (last != std::string::npos) {
    const std::string before = recordPath.substr(0, last);
    const size_t previous = before.rfind('|');
    if (previous != std::string::npos) name = before.substr(previous + 1);
  }
  const size_t open = name.find('<');
  const size_t close = open == std::string::npos ? std::string::npos : name.find('>', open + 1);
  if (close != std::string::npos) name = name.substr(open + 1, close - open - 1);
  return name;
}

void TXmlSourceOptions::SetDataItem(const std::string& recordPath) {
  dataItem_ = recordPath;
  if (!recordPath.empty()) SetSuggestedTableName(TableNameOfRecordPath(recordPath));
}

void TXmlSourceOptions::ConfigDataReader() {
  xmlReader_->SetAddFileNameColumn(AddFileNameColumn);
  xmlReader_->SetFileNameWithoutExtension(FileNameWithoutExt);
  xmlReader_->SetFileNameBase(FileNameBase);
  xmlReader_->SetFileName(FileName());
  xmlReader_->SetRecordPath(dataItem_);
  xmlReader_->SetSublevel(Sublevel);
  xmlReader_->SetRecordOnPath(RecordOn);
  xmlReader_->SetCharRefs(KeepCharRefs ? TXmlCharRefs::Keep : TXmlCharRefs::Decode);
  xmlReader_->SetNamedColumns(SelectedNames);  // read from every record, wherever they first appear
  if (!dataItem_.empty()) SetSuggestedTableName(TableNameOfRecordPath(dataItem_));
}

int TXmlSourceOptions::IndexOfColumn(const std::string& name) const {
  const int index = TFileSourceOptions::IndexOfColumn(name);
  if (index >= 0) return index;
  const size_t caret = name.find('^');
  // For example, a missing "price" is tried as "price^1", and a missing "price^2" is tried as
  // "price"; only that one fallback is tried, and its result, -1 included, is returned.
  if (caret == std::string::npos) return TFileSourceOptions::IndexOfColumn(name + "^1");
  return TFileSourceOptions::IndexOfColumn(name.substr(0, caret));
}

void TXmlSourceOptions::SaveToIni(TIniFile& ini, const std::string& section) {
  TFileSourceOptions::SaveToIni(ini, section);
  ini.WriteString(section, "DataItem", dataItem_);
  ini.WriteInteger(section, "Sublevel", Sublevel);
  ini.WriteString(section, "RecordOn", RecordOn);
  if (KeepCharRefs)
    ini.WriteBool(section, "KeepCharRefs", true);
  else
    ini.DeleteKey(section, "KeepCharRefs");
}

void TXmlSourceOptions::LoadFromIni(const TIniFile& ini, const std::string& section) {
  TFileSourceOptions::LoadFromIni(ini, section);
  SetDataItem(ini.ReadString(section, "DataItem"));
  if (dataItem_.empty()) {
    const std::string recordTag = ini.ReadString(section, "RecordTag");
    if (!recordTag.empty()) SetDataItem("|" + recordTag);
  }
  Sublevel = ini.ReadInteger(section, "Sublevel", 1);
  RecordOn = ini.ReadString(section, "RecordOn");
  KeepCharRefs = ini.ReadBool(section, "KeepCharRefs");
}

bool TXmlSourceOptions::IsSame(const TDataConvertModel& other) const {
  const auto* o = dynamic_cast<const TXmlSourceOptions*>(&other);
  return o && dataItem_ == o->dataItem_ && Sublevel == o->Sublevel && RecordOn == o->RecordOn &&
         KeepCharRefs == o->KeepCharRefs &&
         TFileSourceOptions::IsSame(other);
}

}  // namespace pentra
