/*
 * Default behaviour shared by row readers: position and info texts, reopening through Open, and
 * cached value views.
 */
#include "rows/DataReader.h"

#include "app/ClassName.h"

namespace pentra {

std::string TDataReader::GetPositionText() const { return " Row " + std::to_string(GetRecNo()); }

std::string TDataReader::GetInfo() const {
  return "DataReader class " + ClassNameOf(*this) + "\r\n" + " Desc: " + GetDescription();
}

bool TDataReader::ReOpen() {
  Open();
  return true;
}

void TDataReader::Restart() { Open(); }

std::string_view TDataReader::FilteredValueView(int i) {
  // A negative column gets an empty view and leaves the buffers untouched.
  if (i < 0) return {};
  const auto column = static_cast<size_t>(i);
  // Buffers are added only up to the highest column asked for, then reused.
  if (column >= viewBuffers_.size()) viewBuffers_.resize(column + 1);
  std::string& buffer = viewBuffers_[column];
  buffer = FilteredValue(i);
  return buffer;
}

}  // namespace pentra
