#pragma once
// The row sink of an import. Column i of the reader feeds column i of the writer.
// A failure of one row raises any error; a failure of the destination itself raises a
// TDestinationError (rows/DestinationError.h), which ends the run.
#include <string>
#include <string_view>
#include <vector>

namespace pentra {

class TTableStruct;
// Sample rows of a source: the first rows, each a list of texts in source column order.
using TSampleRows = std::vector<std::vector<std::string>>;

class TDataWriter {
public:
  virtual ~TDataWriter() = default;

  virtual std::vector<std::string> GetFieldNames() const = 0;  // destination columns in write order
  virtual void BeforeWork() {}                                   // once before the first row
  virtual void AfterWork() {}                                    // once after the last row
  virtual void NewRecord() {}
  // The text stays valid until Write of the same row returns (it is the reader's view of
  // its current row): a writer may keep the view until then, not beyond.
  virtual void SetValue(int i, std::string_view text) {}
  virtual void Write() {}  // sends the row built since NewRecord
  // Makes every row written so far permanent (a database commits, a file writes out what
  // it holds back); the row loop calls it where a source ends but the writer stays open.
  virtual void Commit() {}
  // Batch writers hold rows back and send them in groups; these describe the last group
  // that failed, for the bad-row file.
  virtual bool IsBatchMode() const { return false; }
  virtual std::string GetBatchErrorText() const { return ""; }
  virtual std::string GetBatchErrorRows() const { return ""; }
  virtual int GetBatchErrorCount() const { return 0; }
  virtual void Flush() {}
  virtual std::string GetDescription() const { return ""; }  // e.g. "To Table: " + table
  virtual bool NeedInitBySourceTableStruct() const { return true; }
  virtual void InitBySourceTableStruct(const TTableStruct& sourceStruct) {}
  virtual bool NeedReadSourceSample() const { return false; }
  virtual void ReadSourceSample(const TSampleRows& samples) {}
  // A value its column cannot hold (a text in a number column, a date that does not exist)
  // is stored as it came instead of failing its row.
  virtual void KeepUnconvertibleValues(bool keep) {}

  // "DataWriter class " + class name + "\r\n" + " Desc: " + GetDescription().
  std::string GetInfo() const;
};

}  // namespace pentra
