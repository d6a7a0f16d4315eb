/*
 * Keeps the field-map rows and moves them between the page and the models. Fill builds one row per
 * source column. AutoMatch and PickField set a row's table field and then ask the destination for
 * a format, and each change of field or format refreshes the row's note through UpdateNote.
 * SaveToModel writes the included rows into the source's selection and the destination's field
 * list, and LoadFromModel rebuilds the rows and reads those lists back. Check runs the page's
 * checks on the included rows in a fixed order.
 */
#include "session/FieldMapGrid.h"

#include <algorithm>

#include "app/Error.h"
#include "app/TextUtils.h"
#include "session/DestOptions.h"
#include "session/SourceOptions.h"

namespace pentra {

void TFieldMapGrid::Fill(const std::vector<std::string>& sourceColumns, const std::vector<std::string>& tableFields) {
  Rows.clear();
  // Each row starts included, with no field, format or note, and "NULL" as its NULLIF value; the
  // new pick list replaces the old one.
  for (const std::string& column : sourceColumns) Rows.push_back({true, column, "", "", "NULL"});
  TableFields = tableFields;
}

int TFieldMapGrid::MatchField(const std::string& name) const {
  for (size_t i = 0; i < TableFields.size(); ++i) {
    if (SameText(TableFields[i], name)) return static_cast<int>(i);
  }
  return -1;
}

void TFieldMapGrid::AutoMatch(const TSourceOptions& source, const TDestOptions& dest) {
  const std::vector<std::string>& columns = source.AllColumns();
  // Matching needs a pick list, some rows, and at least as many source columns as rows, since row
  // i reads columns[i]; otherwise no row is touched.
  if (TableFields.empty() || Rows.empty() || columns.size() < Rows.size()) return;
  for (size_t i = 0; i < Rows.size(); ++i) {
    TFieldMapRow& row = Rows[i];
    row.TableField.clear();
    row.Format.clear();
    row.FormatNote.clear();
    row.NullIf = "NULL";
    std::string name = Trim(columns[i]);
    int field = MatchField(name);
    if (field < 0) {
      // Example: a column "order.date" that matches no field becomes "order_date" and is looked up
      // again.
      for (const char* separator : {".", ":", "\\", "/"}) name = ReplaceAll(name, separator, "_");
      field = MatchField(name);
    }
    // The position fallback is used only when neither name matched and the counts agree: with 5
    // rows and 5 fields, an unmatched row 2 takes field 2, whatever other rows took.
    if (field < 0 && TableFields.size() == Rows.size()) field = static_cast<int>(i);
    // A row with no match keeps its cleared field, format and note, and gets no suggested format.
    if (field < 0) continue;
    row.TableField = TableFields[static_cast<size_t>(field)];
    SuggestFormat(i, source, dest);
  }
}

void TFieldMapGrid::SuggestFormat(size_t row, const TSourceOptions& source, const TDestOptions& dest) {
  Rows[row].Format = dest.SuggestFormat(Rows[row].TableField, static_cast<int>(row), source.SampleRows());
  UpdateNote(row, source, dest);
}

void TFieldMapGrid::PickField(size_t row, const std::string& field, const TSourceOptions& source,
                              const TDestOptions& dest) {
  Rows.at(row).TableField = field;
  SuggestFormat(row, source, dest);
}

void TFieldMapGrid::SetFormat(size_t row, const std::string& format, const TSourceOptions& source,
                              const TDestOptions& dest) {
  Rows.at(row).Format = format;
  UpdateNote(row, source, dest);
}

void TFieldMapGrid::SetAllIncluded(bool included) {
  for (TFieldMapRow& row : Rows) row.Include = included;
}

void TFieldMapGrid::UpdateNote(size_t row, const TSourceOptions& source, const TDestOptions& dest) {
  TFieldMapRow& cells = Rows[row];
  cells.FormatNote = cells.TableField.empty() ? std::string()
                                              : dest.FormatNote(cells.TableField, static_cast<int>(row),
                                                                source.SampleRows(), cells.Format);
}

void TFieldMapGrid::SaveToModel(TSourceOptions& source, TDestOptions& dest) const {
  source.MapColumns = true;  // the table page always maps columns
  // Both lists are rebuilt from scratch so that the k-th included row gives both selection entry k
  // and destination field k.
  source.ClearSelection();
  dest.ClearFields();
  for (size_t i = 0; i < Rows.size(); ++i) {
    const TFieldMapRow& row = Rows[i];
    if (!row.Include) continue;
    source.SelectedIndexes.push_back(static_cast<int>(i));
    source.SelectedNames.push_back(row.FileColumn);
    dest.AddSelectedField({row.TableField, row.Format, row.NullIf, false});
  }
}

// Each selected row shows the destination entry at its own position in the selection, so
// a selection saved in another order than the source's, or with rows left out, still shows
// every column with its own field.
void TFieldMapGrid::LoadFromModel(TSourceOptions& source, const TDestOptions& dest,
                                  const std::vector<std::string>& tableFields) {
  Fill(source.AllColumns(), tableFields);
  source.RebuildIndexesFromNames();
  const std::vector<int>& selected = source.SelectedIndexes;
  for (size_t j = 0; j < Rows.size(); ++j) {
    TFieldMapRow& row = Rows[j];
    const auto at = std::find(selected.begin(), selected.end(), static_cast<int>(j));
    // A selection that lacks row j leaves that row out; an empty selection counts as every row
    // selected.
    if (!selected.empty() && at == selected.end()) {
      row.Include = false;
      row.TableField.clear();
      continue;
    }
    row.Include = true;
    // Without destination fields, the included rows keep the blank field that Fill gave them.
    if (dest.FieldNames.empty()) continue;
    // Example: selection {3, 0} makes row 3 read entry 0 and row 0 read entry 1; with no
    // selection, row j reads entry j.
    const size_t entry = selected.empty() ? j : static_cast<size_t>(at - selected.begin());
    if (entry >= dest.FieldNames.size()) {
      throw Error("The field map has no destination field for column " + row.FileColumn + " (entry " +
                  std::to_string(entry + 1) + " of " + std::to_string(dest.FieldNames.size()) + ")");
    }
    const TDestItemInfo item = dest.FieldItem(entry);
    row.TableField = item.FieldName;
    row.Format = item.Format;
    row.NullIf = item.NullIf;
    UpdateNote(j, source, dest);
  }
}

std::optional<TFieldMapCheck> TFieldMapGrid::Check(const std::string& updateKey) const {
  std::vector<int> included;
  for (size_t i = 0; i < Rows.size(); ++i) {
    if (Rows[i].Include) included.push_back(static_cast<int>(i));
  }
  // Row -1 selects the grid itself, since no single row is at fault.
  if (included.empty()) return TFieldMapCheck{"please select table fields.", -1};
  for (int i : included) {
    if (Rows[i].TableField.empty()) return TFieldMapCheck{"please config field #" + std::to_string(i + 1), i};
  }
  // Each later included row is compared with every earlier one, so the first duplicate found
  // top-down is reported, and the later row of the pair is the one selected.
  for (size_t later = 1; later < included.size(); ++later) {
    for (size_t earlier = 0; earlier < later; ++earlier) {
      if (Rows[included[later]].TableField != Rows[included[earlier]].TableField) continue;
      return TFieldMapCheck{"field #" + std::to_string(included[later] + 1) + " should not same as field #" +
                                std::to_string(included[earlier] + 1) + " please change it.",
                            included[later]};
    }
  }
  // An update key must be the table field of some included row; the row is -1 because no
  // particular row is at fault.
  if (!updateKey.empty()) {
    const bool keyMapped = std::any_of(included.begin(), included.end(),
                                       [&](int i) { return Rows[i].TableField == updateKey; });
    if (!keyMapped) return TFieldMapCheck{"Please check Update Key: " + updateKey, -1};
  }
  return std::nullopt;
}

}  // namespace pentra
