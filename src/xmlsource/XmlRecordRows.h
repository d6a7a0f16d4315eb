#pragma once
// The rows of a record set, one after the other: each record yields one row per sub-record,
// or one row of its own values when it has none. A row holds its record's values and its
// sub-record's, which win where both have one for the same column. Values are collected by
// the walk the column scan takes (ChildVisit.h): a value element's text under its path, an
// attribute's value under its own, deeper levels while the sublevel lasts; a later value of
// a column replaces an earlier one, and an empty value leaves the column without one.
//
// The document reader walks the rows of a parsed document with it, the streaming reader the
// rows of the records a stream builds one at a time.
#include <string>
#include <string_view>
#include <vector>

#include "xml/XmlNode.h"
#include "xmlsource/ColumnPathIndex.h"
#include "xmlsource/RecordOnPath.h"

namespace pentra {

class TXmlRecordRows {
public:
  // Where the records come from, in document order.
  class TRecords {
  public:
    virtual ~TRecords() = default;
    virtual TXmlNode First() = 0;  // none when there is no record
    virtual TXmlNode Next() = 0;   // none after the last
  };

  // The columns are those of paths; the sub-records those of recordOn (when not empty).
  TXmlRecordRows(TColumnPathIndex& paths, const TRecordOnPath& recordOn);

  // Before the first row of records (once the columns are known), walking sublevel levels.
  void Start(TRecords& records, int sublevel);
  // Moves to the next row; false after the last. When the row's record misses a step of the
  // record-on path, the row holds the record's values and Missing names the step.
  bool Next();
  const std::string* Missing() const { return missing_; }
  // The value of column i in the current row; valid until the row changes.
  std::string_view Value(int i) const;
  bool AllValuesEmpty() const;
  // No row is current.
  void Clear();

private:
  // The values of a row's columns: views into the record's document, or into a column's own
  // text where the value had to be made (line ends normalised, say).
  class TValues {
  public:
    void Reset(size_t columns);
    void Clear();
    // A value of the record's document.
    void Set(size_t column, std::string_view value);
    // A value made in the text given, which the column takes over.
    void Take(size_t column, std::string& made);
    std::string_view operator[](size_t column) const { return views_[column]; }
    size_t Size() const { return views_.size(); }
    bool AllEmpty() const;

  private:
    std::vector<std::string_view> views_;
    std::vector<std::string> made_;
  };

  void CollectRecordValues();
  void CollectSubRecordValues();
  void FetchDataListOnNode(TColumnPathIndex::TPathId prefix, const TXmlNode& node, int depth,
                           TValues& values);
  void StoreValue(TColumnPathIndex::TPathId path, const TXmlNode& node, TValues& values);

  TColumnPathIndex& paths_;
  const TRecordOnPath& recordOn_;
  int sublevel_ = 1;
  TColumnPathIndex::TPathId recordOnPrefix_ = TColumnPathIndex::kRecord;
  TRecords* records_ = nullptr;
  bool started_ = false;
  TXmlNode record_;
  TNamedChildCursor subRecord_;
  const std::string* missing_ = nullptr;
  TValues recordValues_;
  TValues subRecordValues_;
  std::string scratch_;
};

}  // namespace pentra
