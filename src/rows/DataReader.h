#pragma once
// The row source of an import. Values cross as text; an absent value is the empty text.
// Columns are numbered from 0, rows from 1.
#include <string>
#include <string_view>
#include <deque>
#include <vector>

namespace pentra {

class TDataReader {
public:
  virtual ~TDataReader() = default;

  // Number of the current row, counted from 1 once the reader stands on its first row.
  virtual int GetRecNo() const { return recNo_; }
  // " Row " + the current row number; used in error texts.
  virtual std::string GetPositionText() const;
  // Whether GetFieldName gives real column names.
  virtual bool HasFieldNames() const { return hasFieldNames_; }
  // "DataReader class " + class name + "\r\n" + " Desc: " + GetDescription().
  virtual std::string GetInfo() const;

  virtual void Open() = 0;
  virtual void Close() = 0;
  virtual bool ReOpen();
  virtual void Restart();
  virtual void GotoIndex(int n) = 0;  // 1-based
  virtual bool HasNext() = 0;         // true while the current row is valid or more rows follow
  virtual void Next() = 0;

  virtual std::string GetFieldName(int i) const = 0;
  // The raw value of column i in the current row.
  virtual std::string GetValue(int i) = 0;
  // The value after the reader's own value filters; the row loop reads only this.
  virtual std::string FilteredValue(int i) { return GetValue(i); }
  // FilteredValue without a copy. The view stays valid until the reader moves to another
  // row or the same column is asked again. Readers that hold their values override it;
  // the base keeps one buffer per column, so a warm loop does not allocate here.
  virtual std::string_view FilteredValueView(int i);

  virtual int GetRecordCount() = 0;  // total number of rows the reader delivers
  // False while the reader still counts its rows beside reading them; GetRecordCount then
  // waits for the count.
  virtual bool IsRecordCountKnown() { return true; }
  // Whether the reader delivers a row, without waiting for a count still being taken (a
  // reader counts beside reading only once it has found its first row).
  bool HasRows() { return !IsRecordCountKnown() || GetRecordCount() > 0; }
  virtual int GetFieldCount() const = 0;
  // When true the row loop neither goes to row 1 nor stops on the total row count.
  virtual bool IsForwardOnly() const { return false; }
  virtual std::string GetDescription() const = 0;  // e.g. "From File: " + path
  virtual std::string GetBadFileName() const = 0;  // where rejected rows go
  // Why the source may hold more rows than the reader delivers (a file cut off in the
  // middle of a tag); empty when it was read whole. Known once the reader is opened; a
  // reader that counts beside reading knows it once its count is in.
  virtual std::string ReadFailure() { return ""; }

protected:
  void SetRecNo(int recNo) { recNo_ = recNo; }
  void SetHasFieldNames(bool hasFieldNames) { hasFieldNames_ = hasFieldNames; }

private:
  bool hasFieldNames_ = false;
  int recNo_ = 0;
  std::deque<std::string> viewBuffers_;  // a deque: growing it keeps earlier views valid
};

}  // namespace pentra
