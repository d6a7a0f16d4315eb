/*
 * Fills a sparse grid model from the source's sample rows and the destination's fields. Cells live
 * in a map keyed by (row, column) that never stores an empty text. Column widths live in a vector
 * whose size is the column count. Load sets titles before rows because FillRows's Reset keeps row
 * 0. It then overwrites number columns, and hides last so no later Widen reopens a hidden column.
 */
#include "wizard/PreviewGrid.h"

#include "app/TextUtils.h"
#include "session/DestOptions.h"
#include "session/SourceOptions.h"
#include "values/NumberColumn.h"

namespace pentra {

std::vector<int> SelectedPositions(const TSourceOptions& source) {
  const int columns = source.OriginColumnCount();
  // One entry per source column, -1 until a selected name maps to it.
  std::vector<int> positions(columns, -1);
  if (source.SelectedNames.empty()) {
    for (int j = 0; j < columns; ++j) positions[j] = j;
    return positions;
  }
  for (size_t k = 0; k < source.SelectedNames.size(); ++k) {
    const int column = source.IndexOfColumn(source.SelectedNames[k]);
    // Names not found are skipped and a repeated column keeps its first position; e.g. selected
    // {"B","A"} over A,B,C gives {1,0,-1}.
    if (column >= 0 && column < columns && positions[column] < 0) positions[column] = static_cast<int>(k);
  }
  return positions;
}

std::string TPreviewGrid::Cell(int row, int col) const {
  const auto found = cells_.find({row, col});
  return found == cells_.end() ? std::string() : found->second;
}

void TPreviewGrid::SetCell(int row, int col, const std::string& text) {
  // Empty text erases, so Cell returns "" for cleared and never-set cells alike.
  if (text.empty())
    cells_.erase({row, col});
  else
    cells_[{row, col}] = text;
}

void TPreviewGrid::SetColCount(int count) {
  // Existing widths are kept and new columns get 16; cells beyond the new count are dropped.
  colWidths_.resize(count, kDefaultColWidth);
  for (auto cell = cells_.begin(); cell != cells_.end();) {
    cell = cell->first.second >= count ? cells_.erase(cell) : std::next(cell);
  }
}

void TPreviewGrid::Reset() {
  // Row 0, the titles, survives; every other row is removed.
  colWidths_ = {kDefaultColWidth, 64};
  rowCount_ = 2;
  for (auto cell = cells_.begin(); cell != cells_.end();) {
    cell = cell->first.first > 0 ? cells_.erase(cell) : std::next(cell);
  }
}

void TPreviewGrid::Widen(int col, const std::string& text) {
  int& width = colWidths_[col];
  // The bound is tested before growing, so one call may exceed 200 (font 8 × 30 code points =
  // 240); the next call clamps it to 200.
  if (width > kMaxColWidth) {
    width = kMaxColWidth;
    return;
  }
  // E.g. font size 7 and "1234.56" (7 code points) want 49 pixels.
  const int wanted = fontSize_ * static_cast<int>(CodePointCount(text));
  if (wanted > width) width = wanted;
}

void TPreviewGrid::FillRows(const TSourceOptions& source) {
  Reset();
  const int columns = source.OriginColumnCount();
  if (columns == 0) {
    // Without source columns, the titles go too and the grid stays 2×2 and empty.
    cells_.clear();
    return;
  }
  // The extra column holds the row numbers.
  SetColCount(columns + 1);
  for (int col = 0; col < ColCount(); ++col) {
    const std::string title = Cell(0, col);
    if (!title.empty()) Widen(col, title);
    SetCell(1, col, "");
  }
  int i = 0;
  for (const auto& row : source.SampleRows()) {
    ++i;
    rowCount_ = i + 1;
    // The number column is set to 20 only once there is a row.
    colWidths_[0] = 20;
    SetCell(i, 0, std::to_string(i));
    // Short rows leave their trailing cells empty; cells beyond the source's columns are ignored.
    for (int j = 0; j < columns && j < static_cast<int>(row.size()); ++j) {
      SetCell(i, j + 1, row[j]);
      Widen(j + 1, row[j]);
    }
  }
}

void TPreviewGrid::FillTitles(const TSourceOptions& source, const TDestOptions& dest) {
  const int columns = source.OriginColumnCount();
  const int fields = static_cast<int>(dest.FieldNames.size());
  // With no columns or no fields, the existing titles are left as they are.
  if (columns == 0 || fields == 0) return;
  if (ColCount() < columns + 1) SetColCount(columns + 1);
  const std::vector<int> positions = SelectedPositions(source);
  for (int j = 0; j < columns; ++j) {
    const int k = positions[j];
    // Unselected columns, and positions past the field list, get an empty title.
    SetCell(0, j + 1, k >= 0 && k < fields ? dest.FieldNames[k] : std::string());
  }
}

void TPreviewGrid::HideUnselected(const TSourceOptions& source) {
  const std::vector<int> positions = SelectedPositions(source);
  // Bounded by ColCount as well, since FillRows may have left fewer grid columns than source
  // columns.
  for (size_t j = 0; j < positions.size() && static_cast<int>(j) + 1 < ColCount(); ++j) {
    if (positions[j] < 0) colWidths_[j + 1] = 0;
  }
}

void TPreviewGrid::ShowNumbers(const TSourceOptions& source, const TDestOptions& dest) {
  const TSampleRows& rows = source.SampleRows();
  const std::vector<int> positions = SelectedPositions(source);
  for (size_t j = 0; j < positions.size(); ++j) {
    const int k = positions[j];
    if (k < 0 || k >= static_cast<int>(dest.FieldNames.size()) || !dest.IsNumberField(dest.FieldNames[k])) continue;
    // These replace the raw sample texts FillRows put in column j + 1.
    const std::vector<std::string> shown = SampleNumbersAsRead(rows, j);
    for (size_t i = 0; i < shown.size(); ++i) {
      SetCell(static_cast<int>(i) + 1, static_cast<int>(j) + 1, shown[i]);
      Widen(static_cast<int>(j) + 1, shown[i]);
    }
  }
}

void TPreviewGrid::Load(const TSourceOptions& source, const TDestOptions& dest) {
  FillTitles(source, dest);
  FillRows(source);
  ShowNumbers(source, dest);
  // Last, so no Widen afterwards turns a zero width back on.
  HideUnselected(source);
}

}  // namespace pentra
