#pragma once
// A reader that shows a window of its inner reader's rows: from a first row (1-based, in
// the inner numbering) at most a row limit of rows, numbered again from 1.
#include "rows/FilterDataReader.h"

namespace pentra {

class TPartRowDataReader : public TFilterDataReader {
public:
  TPartRowDataReader(TDataReader& inner, int firstRow, int rowLimit)
      : TFilterDataReader(inner), firstRow_(firstRow), rowLimit_(rowLimit) {}

  int GetRecNo() const override { return Inner().GetRecNo() - firstRow_ + 1; }
  void GotoIndex(int n) override { Inner().GotoIndex(n + firstRow_ - 1); }
  // The window ends the rows too, so a caller that walks by HasNext alone stops there; a
  // window of no rows (a row limit of 0 or below) has none.
  bool HasNext() override;
  int GetRecordCount() override;

private:
  int firstRow_;
  int rowLimit_;
};

}  // namespace pentra
