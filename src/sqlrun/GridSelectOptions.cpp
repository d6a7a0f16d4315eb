/*
 * Builds clipboard text from fetched rows according to the grid's selection mode. Each value is
 * written either as the grid shows it or as an SQL literal. CopyText clamps the position, then
 * joins values with tabs and CR LF through RecordLine and Value. IndicatorWidth sizes the
 * record-number column.
 */
#include "sqlrun/GridSelectOptions.h"

#include <algorithm>

#include "app/TextUtils.h"
#include "sqlrun/ResultRows.h"

namespace pentra {

namespace {

constexpr const char* kLineEnd = "\r\n";

std::string Value(const TCell& cell, TCopyForm form) { return form == TCopyForm::SqlValues ? SqlLiteral(cell) : CellText(cell); }

std::string RecordLine(const TResultRows& rows, size_t record, TCopyForm form) {
  std::string line;
  for (int column = 0; column < rows.ColumnCount(); ++column) {
    if (column > 0) line += '\t';
    line += Value(rows.Cell(record, column), form);
  }
  return line;
}

}  // namespace

std::string SqlLiteral(const TCell& cell) {
  switch (cell.type) {
    case TCellType::Null:
      return "NULL";
    case TCellType::Integer:
    case TCellType::Float:
      return std::string(cell.bytes);
    case TCellType::Text:
      // Quotes inside the text are doubled, so it's becomes 'it''s'.
      return "'" + ReplaceAll(cell.bytes, "'", "''") + "'";
    case TCellType::Blob:
      // The hex digits come from CellText, so a two-byte blob 0x00 0xFF becomes X'00FF'.
      return "X'" + CellText(cell) + "'";
  }
  return {};
}

std::optional<std::string> TDBGridSelectOptions::CopyText(const TResultRows& rows, size_t record, int column,
                                                          TCopyForm form) const {
  if (rows.RowCount() == 0 || rows.ColumnCount() == 0) return std::nullopt;
  // Positions past the end are pulled back to the last row and column, and a negative column
  // becomes 0. Column mode ignores the record and writes every row.
  record = std::min(record, rows.RowCount() - 1);
  column = std::clamp(column, 0, rows.ColumnCount() - 1);
  std::string text;
  switch (mode_) {
    case TGridSelectMode::Column:
      text = rows.ColumnNames()[static_cast<size_t>(column)] + kLineEnd;
      for (size_t i = 0; i < rows.RowCount(); ++i) text += Value(rows.Cell(i, column), form) + kLineEnd;
      break;
    case TGridSelectMode::Record:
      text = RecordLine(rows, record, form);
      break;
    case TGridSelectMode::Cell:
      text = Value(rows.Cell(record, column), form);
      break;
    case TGridSelectMode::All:
      // Titles are always plain names, whatever the form. Only the values below them follow the
      // form.
      for (int i = 0; i < rows.ColumnCount(); ++i) text += (i > 0 ? "\t" : "") + rows.ColumnNames()[static_cast<size_t>(i)];
      text += kLineEnd;
      for (size_t i = 0; i < rows.RowCount(); ++i) text += RecordLine(rows, i, form) + kLineEnd;
      break;
  }
  return text;
}

int IndicatorWidth(size_t lastRecordNumber, int digitSize) {
  const int digits = static_cast<int>(std::to_string(lastRecordNumber).size());
  // For the last record 12345 with digitSize 8, the width is 5 × 8 + 11 = 51. For record 9 with
  // digitSize 6, 6 + 11 = 17 is raised to 30.
  return std::max(30, digits * digitSize + 11);
}

}  // namespace pentra
