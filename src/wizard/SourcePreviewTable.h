#pragma once
// The preview grid of the XML source page without its control: a title row with the
// column names, a first column with the row numbers, and the first rows of a reader with
// every value cut to 600 characters. Column widths follow the texts: a title sets its
// column's width, a value widens a column up to 300 pixels.
#include <string>
#include <vector>

namespace pentra {

class TDataReader;

class TSourcePreviewTable {
public:
  static constexpr int kMaxRows = 20;
  static constexpr size_t kMaxValueLength = 600;
  static constexpr int kMaxColWidth = 300;
  static constexpr int kDefaultColWidth = 64;

  // fontSize: the width of one character in pixels.
  explicit TSourcePreviewTable(int fontSize = 8) : fontSize_(fontSize) { Clear(); }

  // One empty column, one empty row.
  void Clear();
  // From an opened reader standing on its first row: at most maxRows rows, the reader moved
  // on with Next between two rows.
  void Fill(TDataReader& reader, int maxRows = kMaxRows);

  // Both counts include the title row and the number column.
  int ColCount() const { return static_cast<int>(widths_.size()); }
  int RowCount() const { return static_cast<int>(cells_.size()); }
  int ColWidth(int col) const { return widths_.at(static_cast<size_t>(col)); }
  const std::string& Cell(int row, int col) const { return cells_.at(static_cast<size_t>(row)).at(static_cast<size_t>(col)); }

  // The text cut to 600 characters (code points).
  static std::string CutValue(std::string_view text);

private:
  int TextWidth(const std::string& text) const;
  void Widen(int col, const std::string& value);

  int fontSize_;
  std::vector<int> widths_;
  std::vector<std::vector<std::string>> cells_;
};

}  // namespace pentra
