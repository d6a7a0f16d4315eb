#pragma once
// What the result grid's "Copy" copies, by how the user last selected: a column by its
// title, a cell, a record by its number, or everything by the top-left cell.
#include <optional>
#include <string>

namespace pentra {

class TResultRows;
struct TCell;

enum class TGridSelectMode { Cell, Column, Record, All };

// How values are written: as the grid shows them (NULL and '' alike empty, a blob as
// hexadecimal digits), or as SQL literals, which tell them apart (NULL, 'text' with its
// quotes doubled, numbers as they are, X'00FF').
enum class TCopyForm { Text, SqlValues };

// A value as an SQL literal.
std::string SqlLiteral(const TCell& cell);

class TDBGridSelectOptions {
public:
  TGridSelectMode Mode() const { return mode_; }
  void SelectColumn() { mode_ = TGridSelectMode::Column; }
  void SelectCell() { mode_ = TGridSelectMode::Cell; }
  void SelectRecord() { mode_ = TGridSelectMode::Record; }
  void SelectAll() { mode_ = TGridSelectMode::All; }

  // The clipboard text for the current record and column (from 0): a column is its title
  // and each of its values, each followed by CR LF; a record its values joined with tabs; a
  // cell its value; everything the titles joined with tabs and CR LF, then each record's
  // values the same way. Nothing for an empty result.
  std::optional<std::string> CopyText(const TResultRows& rows, size_t record, int column,
                                      TCopyForm form = TCopyForm::Text) const;

private:
  TGridSelectMode mode_ = TGridSelectMode::Cell;
};

// The width of the record-number column: digits × size + 11, never below 30.
int IndicatorWidth(size_t lastRecordNumber, int digitSize);

}  // namespace pentra
