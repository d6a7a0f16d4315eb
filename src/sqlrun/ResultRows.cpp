/*
 * Stores fetched rows compactly and finds them again. TRowBlock appends each value's type to one
 * array, its bytes to one shared string and its end offset to another array, so value i spans two
 * neighbouring offsets. TResultRows keeps the blocks in order with each block's first row number
 * and finds a row by binary search over those numbers.
 */
#include "sqlrun/ResultRows.h"

#include <sqlite3.h>

#include <algorithm>

#include "app/TextUtils.h"

namespace pentra {

std::string CellText(const TCell& cell) {
  return cell.type == TCellType::Blob ? BytesAsHex(cell.bytes) : std::string(cell.bytes);
}

TCell TRowBlock::Cell(size_t row, int column) const {
  // Values are stored row after row. With 3 columns, row 2 column 1 is value 7, held between
  // offsets_[7] and offsets_[8]. The returned view points into bytes_, so it is valid only until
  // the block grows or goes away.
  const size_t i = row * static_cast<size_t>(columns_) + static_cast<size_t>(column);
  return {types_[i], std::string_view(bytes_).substr(offsets_[i], offsets_[i + 1] - offsets_[i])};
}

size_t TRowBlock::ByteSize() const {
  // Capacities are counted, not sizes, so the fetch cap bounds the memory reserved as well as the
  // memory in use.
  return bytes_.capacity() + offsets_.capacity() * sizeof(uint32_t) + types_.capacity() * sizeof(TCellType) +
         rowIds_.capacity() * sizeof(int64_t);
}

void TRowBlock::AddValue(TCellType type, std::string_view bytes) {
  types_.push_back(type);
  bytes_.append(bytes);
  // Offsets are 32-bit, so the bytes of one block must stay below 4 GiB.
  offsets_.push_back(static_cast<uint32_t>(bytes_.size()));
}

void TRowBlock::AddRow(sqlite3_stmt* statement, bool withRowId) {
  // The rowid is read at index columns_, the column just after the shown values.
  if (withRowId) rowIds_.push_back(sqlite3_column_int64(statement, columns_));
  for (int column = 0; column < columns_; ++column) {
    // The type first: reading the value as text may change what SQLite reports after.
    const int type = sqlite3_column_type(statement, column);
    if (type == SQLITE_NULL) {
      AddValue(TCellType::Null, {});
    } else if (type == SQLITE_BLOB) {
      const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
      AddValue(TCellType::Blob, std::string_view(data, static_cast<size_t>(sqlite3_column_bytes(statement, column))));
    } else {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      const std::string_view bytes(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, column)));
      // Integers and floats are kept in the text form SQLite gives for them, and CellText returns
      // that text unchanged.
      AddValue(type == SQLITE_INTEGER ? TCellType::Integer : type == SQLITE_FLOAT ? TCellType::Float : TCellType::Text, bytes);
    }
  }
}

size_t TResultRows::BlockOf(size_t row) const {
  const auto after = std::upper_bound(firstRows_.begin(), firstRows_.end(), row);
  // With firstRows_ {0, 256, 512}, row 300 finds 512 at index 2, which gives block 1 and row 44
  // within it. The row must be below RowCount.
  return static_cast<size_t>(after - firstRows_.begin()) - 1;
}

TCell TResultRows::Cell(size_t row, int column) const {
  const size_t block = BlockOf(row);
  return blocks_[block].Cell(row - firstRows_[block], column);
}

int64_t TResultRows::RowId(size_t row) const {
  const size_t block = BlockOf(row);
  return blocks_[block].RowId(row - firstRows_[block]);
}

void TResultRows::Append(TRowBlock block) {
  // Empty blocks are skipped, so no two blocks share a first row and the search always finds a
  // block that holds the row.
  if (block.Rows() == 0) return;
  firstRows_.push_back(rows_);
  rows_ += block.Rows();
  blocks_.push_back(std::move(block));
}

void TResultRows::Clear() {
  names_.clear();
  blocks_.clear();
  firstRows_.clear();
  rows_ = 0;
}

}  // namespace pentra
