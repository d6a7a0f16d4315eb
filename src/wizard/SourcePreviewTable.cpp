/*
 * Fills a grid of strings and a matching list of column widths from a reader. Row 0 holds the
 * titles and column 0 the row numbers. Widths are estimated as the code-point count times
 * fontSize_.
 */
#include "wizard/SourcePreviewTable.h"

#include <algorithm>

#include "app/TextUtils.h"
#include "app/Utf8.h"
#include "rows/DataReader.h"

namespace pentra {

std::string TSourcePreviewTable::CutValue(std::string_view text) {
  // CodePointOffset turns the limit of 600 code points into a byte offset, so the cut falls on a
  // character boundary.
  return std::string(text.substr(0, CodePointOffset(text, kMaxValueLength)));
}

void TSourcePreviewTable::Clear() {
  widths_.assign(1, kDefaultColWidth);
  cells_.assign(1, std::vector<std::string>(1));
}

int TSourcePreviewTable::TextWidth(const std::string& text) const {
  // Example: a fontSize of 8 and a 10-character text give 8*10+5 = 85 pixels.
  return fontSize_ * static_cast<int>(CodePointCount(text)) + 5;
}

// A column that a value made wider than the limit is never left so: the limit holds for
// every value column whatever the order of the rows.
void TSourcePreviewTable::Widen(int col, const std::string& value) {
  int& width = widths_[static_cast<size_t>(col)];
  // With the limit of 300, a column at 64 and a 40-character value (325 pixels) becomes 300. A
  // title that set 400 is pulled down to 300 by the column's first value.
  width = width >= kMaxColWidth ? kMaxColWidth : std::min(kMaxColWidth, std::max(width, TextWidth(value)));
}

void TSourcePreviewTable::Fill(TDataReader& reader, int maxRows) {
  const int columns = reader.GetFieldCount() + 1;
  // A negative record count gives no rows, and a count above maxRows is capped at maxRows.
  const int rows = std::clamp(reader.GetRecordCount(), 0, maxRows);
  widths_.assign(static_cast<size_t>(columns), kDefaultColWidth);
  cells_.assign(static_cast<size_t>(rows) + 1, std::vector<std::string>(static_cast<size_t>(columns)));
  if (reader.HasFieldNames()) {
    for (int col = 1; col < columns; ++col) {
      std::string& title = cells_[0][static_cast<size_t>(col)];
      title = reader.GetFieldName(col - 1);
      widths_[static_cast<size_t>(col)] = TextWidth(title);
    }
  }
  for (int row = 1; row <= rows; ++row) {
    if (row > 1) reader.Next();
    std::vector<std::string>& cells = cells_[static_cast<size_t>(row)];
    cells[0] = std::to_string(row);
    for (int col = 1; col < columns; ++col) {
      cells[static_cast<size_t>(col)] = CutValue(reader.FilteredValueView(col - 1));
      Widen(col, cells[static_cast<size_t>(col)]);
    }
  }
}

}  // namespace pentra
