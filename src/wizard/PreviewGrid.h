#pragma once
// The preview grid of the summary page without its control: the first rows of the source,
// one column per source column after the row numbers, titled with the destination field
// each column goes to, and the columns that are not imported at width 0. A column that
// goes to a number field shows its values as the run reads them. The window copies the
// cells and widths into its grid.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pentra {

class TSourceOptions;
class TDestOptions;

class TPreviewGrid {
public:
  static constexpr int kDefaultColWidth = 16;
  static constexpr int kMaxColWidth = 200;

  // fontSize: the width of one character in pixels, for widening columns to their texts.
  explicit TPreviewGrid(int fontSize) : fontSize_(fontSize) { Reset(); }

  int ColCount() const { return static_cast<int>(colWidths_.size()); }
  int RowCount() const { return rowCount_; }
  int ColWidth(int col) const { return colWidths_[col]; }
  // Row 0 holds the titles, column 0 the row numbers.
  std::string Cell(int row, int col) const;

  // 2 columns and 2 rows, column 1 at 64 pixels; the titles stay until the rows are filled.
  void Reset();
  // The sample rows of the source, numbered from 1.
  void FillRows(const TSourceOptions& source);
  // Each selected source column is titled with its destination field.
  void FillTitles(const TSourceOptions& source, const TDestOptions& dest);
  // Every source column that is not imported gets the width 0.
  void HideUnselected(const TSourceOptions& source);
  // The values of each column that goes to a number field as the run reads them: "1234.56"
  // for "1,234.56", and a value that will fail its row marked so.
  void ShowNumbers(const TSourceOptions& source, const TDestOptions& dest);
  // Titles, rows, the numbers, then the hiding: what a loaded session shows.
  void Load(const TSourceOptions& source, const TDestOptions& dest);

private:
  void SetCell(int row, int col, const std::string& text);
  // A column under 201 pixels grows to the text's width when that is wider; a wider one
  // becomes 200.
  void Widen(int col, const std::string& text);
  void SetColCount(int count);

  int fontSize_;
  int rowCount_ = 2;
  std::vector<int> colWidths_;
  std::map<std::pair<int, int>, std::string> cells_;
};

// For each source column its position among the selected columns, -1 when it is not
// imported. Nothing selected imports every column in source order.
std::vector<int> SelectedPositions(const TSourceOptions& source);

}  // namespace pentra
