#pragma once
// The rows of a result as they are fetched: blocks of rows with every value in one byte
// buffer per block, so a row costs its bytes and a few offsets, not an object per value.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace pentra {

enum class TCellType : uint8_t { Null, Integer, Float, Text, Blob };

struct TCell {
  TCellType type = TCellType::Null;
  std::string_view bytes;  // numbers as SQLite writes them, text as UTF-8, blobs raw
};

// Values as text: NULL empty, a blob as hexadecimal digits.
std::string CellText(const TCell& cell);

// Consecutive rows of one result.
class TRowBlock {
public:
  explicit TRowBlock(int columns) : columns_(columns) { offsets_.push_back(0); }

  int Columns() const { return columns_; }
  size_t Rows() const { return columns_ == 0 ? 0 : types_.size() / static_cast<size_t>(columns_); }
  TCell Cell(size_t row, int column) const;
  // The bytes the block holds, for the fetch's memory accounting.
  size_t ByteSize() const;

  // Appends the statement's current row; with a row id, the column after the values is the
  // row's rowid.
  void AddRow(sqlite3_stmt* statement, bool withRowId = false);
  int64_t RowId(size_t row) const { return rowIds_[row]; }
  // Appends one value; a row is complete after Columns() values.
  void AddValue(TCellType type, std::string_view bytes);

private:
  int columns_;
  std::vector<uint32_t> offsets_;  // value i is bytes_[offsets_[i], offsets_[i + 1])
  std::vector<TCellType> types_;
  std::string bytes_;
  std::vector<int64_t> rowIds_;  // one per row when the result is editable
};

// Every row fetched so far, in result order.
class TResultRows {
public:
  void SetColumns(std::vector<std::string> names) { names_ = std::move(names); }
  const std::vector<std::string>& ColumnNames() const { return names_; }
  int ColumnCount() const { return static_cast<int>(names_.size()); }

  size_t RowCount() const { return rows_; }
  TCell Cell(size_t row, int column) const;
  int64_t RowId(size_t row) const;
  void Append(TRowBlock block);
  void Clear();

private:
  std::vector<std::string> names_;
  std::vector<TRowBlock> blocks_;
  std::vector<size_t> firstRows_;  // the first row of each block
  size_t rows_ = 0;

  size_t BlockOf(size_t row) const;
};

}  // namespace pentra
