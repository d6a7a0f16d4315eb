#include "rows/PartColumnDataReader.h"

#include <charconv>

#include "app/Error.h"
#include "app/TextUtils.h"

namespace pentra {

namespace {

constexpr int kEmptyColumn = -1;

int ParseIndex(const std::string& entry) {
  const std::string text = Trim(entry);
  std::string_view digits = text;
  if (digits.starts_with('+')) digits.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
    throw Error("'" + entry + "' is not a valid integer value");
  return value;
}

}  // namespace

TPartColumnDataReader::TPartColumnDataReader(TDataReader& inner, const std::vector<std::string>& columnIndexes)
    : TFilterDataReader(inner) {
  columns_.reserve(columnIndexes.size());
  for (const auto& entry : columnIndexes) columns_.push_back(ParseIndex(entry));
}

int TPartColumnDataReader::InnerColumn(int i) const {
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
                                                               const std::vector<std::string>& columnIndexes) {
  reader_.reset();
  reader_ = std::make_unique<TPartColumnDataReader>(inner, columnIndexes);
  return *reader_;
}

}  // namespace pentra
