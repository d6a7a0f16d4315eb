/*
 * Serves a fixed table of string rows through the TDataReader interface, with field names always
 * present. The record number is one-based: Open resets it to 0, Next adds one, and GetValue reads
 * row RecNo-1, so a Next must come before the first read. at() throws std::out_of_range for any
 * row or column outside the table.
 */
#pragma once
// A reader over rows held in memory, for tests of the row contracts.
#include <stdexcept>
#include <string>
#include <vector>

#include "rows/DataReader.h"

namespace pentra::testing {

class TableDataReader : public TDataReader {
public:
  TableDataReader(std::vector<std::string> names, std::vector<std::vector<std::string>> rows)
      : names_(std::move(names)), rows_(std::move(rows)) {
    SetHasFieldNames(true);
  }

  // A table of `count` rows of two columns "id" and "name": "1", "n1" ... .
  static TableDataReader Numbered(int count) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; i <= count; ++i) rows.push_back({std::to_string(i), "n" + std::to_string(i)});
    return TableDataReader({"id", "name"}, std::move(rows));
  }

  // Counts Open calls so a test can see how often a reader was reopened.
  int openCount = 0;

  void Open() override {
    ++openCount;
    SetRecNo(0);
  }
  void Close() override {}
  void GotoIndex(int n) override { SetRecNo(n); }
  // True while RecNo is at most the row count. With 2 rows it is true at 0, 1 and 2, and false
  // after the third Next.
  bool HasNext() override { return GetRecNo() <= static_cast<int>(rows_.size()); }
  void Next() override { SetRecNo(GetRecNo() + 1); }
  std::string GetFieldName(int i) const override { return names_.at(static_cast<size_t>(i)); }
  std::string GetValue(int i) override {
    return rows_.at(static_cast<size_t>(GetRecNo() - 1)).at(static_cast<size_t>(i));
  }
  int GetRecordCount() override { return static_cast<int>(rows_.size()); }
  int GetFieldCount() const override { return static_cast<int>(names_.size()); }
  std::string GetDescription() const override { return "From Memory"; }
  std::string GetBadFileName() const override { return "memory_bad.txt"; }

private:
  std::vector<std::string> names_;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace pentra::testing
