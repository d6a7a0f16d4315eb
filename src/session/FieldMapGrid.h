#pragma once
// The field map as the destination page shows it, without any toolkit: one row per source
// column ("Include", "File Column", "Table Field", "Date/Number Format", "NULLIF"), the
// automatic matching of columns to table fields, the exchange with the models and the
// page's checks. The page's grid only displays these rows.
#include <optional>
#include <string>
#include <vector>

namespace pentra {

class TSourceOptions;
class TDestOptions;

struct TFieldMapRow {
  bool Include = true;
  std::string FileColumn;
  std::string TableField;
  std::string Format;
  std::string NullIf = "NULL";
  // The warning of the format cell (ambiguous dates, a format the samples do not fit).
  std::string FormatNote;
};

// A failed page check: the message and the row to select (-1: the grid itself).
struct TFieldMapCheck {
  std::string Message;
  int Row = -1;
};

class TFieldMapGrid {
public:
  std::vector<TFieldMapRow> Rows;
  std::vector<std::string> TableFields;  // the pick list, in table order

  // One included row per source column, in source order.
  void Fill(const std::vector<std::string>& sourceColumns, const std::vector<std::string>& tableFields);
  // Each row takes the table field of the same name (ignoring case), else of the name with
  // ".", ":", "\" and "/" turned into "_", else, when the table has as many fields as the
  // grid has rows, the field at the row's position; then its format is suggested.
  void AutoMatch(const TSourceOptions& source, const TDestOptions& dest);
  // The format the destination suggests for the row's field from the row's sample values.
  void SuggestFormat(size_t row, const TSourceOptions& source, const TDestOptions& dest);
  // The user picked a table field: its format is suggested at once.
  void PickField(size_t row, const std::string& field, const TSourceOptions& source, const TDestOptions& dest);
  // The user chose a format.
  void SetFormat(size_t row, const std::string& format, const TSourceOptions& source, const TDestOptions& dest);
  // "Select All" and "Select None".
  void SetAllIncluded(bool included);

  // The included rows, top to bottom, become the selection and the destination fields.
  void SaveToModel(TSourceOptions& source, TDestOptions& dest) const;
  // Shows the models: rows from the source's columns, each selected row with the
  // destination field saved for its column, whatever order the selection was saved in.
  void LoadFromModel(TSourceOptions& source, const TDestOptions& dest, const std::vector<std::string>& tableFields);

  // The page checks in order; nothing when the map may be used.
  std::optional<TFieldMapCheck> Check(const std::string& updateKey) const;

private:
  int MatchField(const std::string& name) const;
  void UpdateNote(size_t row, const TSourceOptions& source, const TDestOptions& dest);
};

}  // namespace pentra
