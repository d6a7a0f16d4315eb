/*
 * Presents a chosen subset or order of an inner reader's columns. Each column of this reader maps
 * through columns_ to an inner column. An entry of kEmptyColumn yields an empty name, value and
 * view.
 */
#include "rows/PartColumnDataReader.h"

#include "app/Error.h"

namespace pentra {

namespace {
constexpr int kEmptyColumn = -1;
}  // namespace

int TPartColumnDataReader::InnerColumn(int i) const {
  // An index outside the field count raises: i=3 with 3 fields gives "Column index 3 out of range
  // (3)".
  if (i < 0 || i >= GetFieldCount())
    throw Error("Column index " + std::to_string(i) + " out of range (" + std::to_string(GetFieldCount()) + ")");
  return columns_[static_cast<size_t>(i)];
}

std::string TPartColumnDataReader::GetFieldName(int i) const {
  const int column = InnerColumn(i);
  return column == kEmptyColumn ? std::string() : Inner().GetFieldName(column);
}

std::string TPartColumnDataReader::GetValue(int i) {
  const int column = InnerColumn(i);
  return column == kEmptyColumn ? std::string() : Inner().GetValue(column);
}

std::string TPartColumnDataReader::FilteredValue(int i) {
  const int column = InnerColumn(i);
  return column == kEmptyColumn ? std::string() : Inner().FilteredValue(column);
}

std::string_view TPartColumnDataReader::FilteredValueView(int i) {
  const int column = InnerColumn(i);
  return column == kEmptyColumn ? std::string_view() : Inner().FilteredValueView(column);
}

TPartColumnDataReader& TPartColumnDataReaderAdapter::GetReader(TDataReader& inner,
                                                               const std::vector<int>& columnIndexes) {
  // The old reader is destroyed before the new one is built, so a reference returned by an earlier
  // call is invalid afterwards.
  reader_.reset();
  reader_ = std::make_unique<TPartColumnDataReader>(inner, columnIndexes);
  return *reader_;
}

}  // namespace pentra
