/*
 * Keeps the destination field list in import order, with format and NULLIF texts kept in lists
 * keyed by field name. The list is filled from page choices or from a session file's "DestFields"
 * text, and written back as text in the same four-part form that the parser reads.
 */
#include "session/DestOptions.h"

#include "app/Error.h"
#include "app/TextUtils.h"

namespace pentra {

// An empty field name never keeps its format. Otherwise the subclass's date test decides.
void TDestOptions::AddSelectedField(const TDestItemInfo& item) {
  AddField(item, !item.FieldName.empty() && IsDateField(item.FieldName));
}

void TDestOptions::AddLoadedField(const TDestItemInfo& item) { AddField(item, !item.Format.empty()); }

// A NULLIF text is stored only when it is non-empty, and a key field is also appended to
// KeyFields.
void TDestOptions::AddField(const TDestItemInfo& item, bool keepFormat) {
  FieldNames.push_back(item.FieldName);
  if (keepFormat) FieldFormats.SetValue(item.FieldName, item.Format);
  if (!item.NullIf.empty()) FieldNullIfs.SetValue(item.FieldName, item.NullIf);
  if (item.IsKey) KeyFields.push_back(item.FieldName);
}

// at() throws for an index past the end. IsKey always comes back false because KeyFields is not
// consulted.
TDestItemInfo TDestOptions::FieldItem(size_t index) const {
  const std::string& name = FieldNames.at(index);
  return {name, FieldFormats.Value(name), FieldNullIfs.Value(name), false};
}

void TDestOptions::ClearFields() {
  FieldNames.clear();
  FieldFormats.Clear();
  FieldNullIfs.Clear();
  KeyFields.clear();
}

// One separator serves the whole text: the first of '*', ',' and '#' found anywhere in it, else
// '*'. Part 1, the declared type, is not kept. Three parts give a NULLIF only; four or more give a
// format and a NULLIF. For example, "d*date*yyyy-mm-dd*NA" gives format "yyyy-mm-dd" and NULLIF
// "NA", while "n*int*0" gives NULLIF "0".
std::vector<TDestItemInfo> TDestOptions::ParseFieldItems(const std::string& text) {
  const char separator = text.find('*') != std::string::npos   ? '*'
                         : text.find(',') != std::string::npos ? ','
                         : text.find('#') != std::string::npos ? '#'
                                                               : '*';
  std::vector<TDestItemInfo> items;
  for (const std::string& item : Split(Trim(text), '|')) {
    const std::vector<std::string> parts = Split(Trim(item), separator);
    if (parts.size() < 3) throw Error("TTableDestOptions.LoadFromFile, Parse Fields Error.");
    TDestItemInfo info;
    info.FieldName = parts[0];
    if (parts.size() == 3) {
      info.NullIf = parts[2];
    } else {
      info.Format = parts[2];
      info.NullIf = parts[3];
    }
    items.push_back(std::move(info));
  }
  return items;
}

std::string TDestOptions::FieldItemsText(const TNameValueList& declaredTypes) const {
  std::vector<std::string> items;
  for (size_t i = 0; i < FieldNames.size(); ++i) {
    const TDestItemInfo item = FieldItem(i);
    // The declared type is lower-cased, and each item always has four parts, so the parser reads
    // the format back at part 2 and the NULLIF at part 3.
    items.push_back(item.FieldName + "*" + ToLowerAscii(declaredTypes.Value(item.FieldName)) + "*" + item.Format +
                    "*" + item.NullIf);
  }
  return Join(items, "|");
}

// KeyFields and the item-set flags take no part in the comparison.
bool TDestOptions::IsSame(const TDataConvertModel& other) const {
  const auto* o = dynamic_cast<const TDestOptions*>(&other);
  return o && FieldNames == o->FieldNames && FieldFormats.Text() == o->FieldFormats.Text() &&
         FieldNullIfs.Text() == o->FieldNullIfs.Text();
}

}  // namespace pentra
