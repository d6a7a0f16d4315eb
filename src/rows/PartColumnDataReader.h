#pragma once
// A reader that shows selected columns of its inner reader, in the order of an index list.
// Index -1 stands for a column that reads as the empty text.
#include <memory>
#include <vector>

#include "rows/FilterDataReader.h"

namespace pentra {

class TPartColumnDataReader : public TFilterDataReader {
public:
  // columnIndexes: one inner column index per visible column.
  TPartColumnDataReader(TDataReader& inner, std::vector<int> columnIndexes)
      : TFilterDataReader(inner), columns_(std::move(columnIndexes)) {}

  std::string GetFieldName(int i) const override;
  std::string GetValue(int i) override;
  std::string FilteredValue(int i) override;
  std::string_view FilteredValueView(int i) override;
  int GetFieldCount() const override { return static_cast<int>(columns_.size()); }

private:
  int InnerColumn(int i) const;

  std::vector<int> columns_;
};

// Hands out a column-subset reader over a raw reader; owns the last one it built.
class TPartColumnDataReaderAdapter {
public:
  TPartColumnDataReader& GetReader(TDataReader& inner, const std::vector<int>& columnIndexes);

private:
  std::unique_ptr<TPartColumnDataReader> reader_;
};

}  // namespace pentra
