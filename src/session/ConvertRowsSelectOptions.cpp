/*
 * Reads and writes the row window settings in one ini section. Loading checks the skip count only
 * when the window applies.
 */
#include "session/ConvertRowsSelectOptions.h"

#include "app/Error.h"
#include "app/TextUtils.h"

namespace pentra {

// "Part" and "PART" both select the window; any other text, empty included, means all rows.
bool TConvertRowsSelectOptions::IsPart() const { return SameText(LoadRowsType, "part"); }

void TConvertRowsSelectOptions::SaveToIni(TIniFile& ini, const std::string& section) {
  ini.WriteString(section, "LoadRowsType", LoadRowsType);
  ini.WriteInteger(section, "LoadRows", LoadRows);
  ini.WriteInteger(section, "SkipRows", SkipRows);
}

void TConvertRowsSelectOptions::LoadFromIni(const TIniFile& session, const std::string& section) {
  const TIniFile ini(session.Path(), session.Document());  // short values only: the plain reader
  LoadRowsType = ini.ReadString(section, "LoadRowsType");
  // Missing keys read as 0 rows to load and 0 to skip.
  LoadRows = ini.ReadInteger(section, "LoadRows", 0);
  SkipRows = ini.ReadInteger(section, "SkipRows", 0);
  // A negative skip count in a session that loads all rows is kept as read, since no window is
  // built for it.
  if (IsPart() && SkipRows < 0)
    throw Error("The number of rows to skip cannot be negative: SkipRows=" + std::to_string(SkipRows) +
                " in the session file " + session.Path());
}

bool TConvertRowsSelectOptions::IsSame(const TDataConvertModel& other) const {
  const auto* o = dynamic_cast<const TConvertRowsSelectOptions*>(&other);
  return o && LoadRowsType == o->LoadRowsType && LoadRows == o->LoadRows && SkipRows == o->SkipRows;
}

}  // namespace pentra
