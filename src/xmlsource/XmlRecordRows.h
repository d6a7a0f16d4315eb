#pragma once
// The rows of a record set, one after the other: each record yields one row per sub-record,
// or one row of its own values when it has none. A row holds its record's values in the
// record's columns and its sub-record's values in the sub-record's columns (those below the
// record-on path): a sub-record's column never shows a value of another sub-record.
//
// Values are collected by walking every child element while the sublevel lasts: a value
// element's text under its path, an attribute's value under its own. An element's text is
// all the text within it, its child elements' too, unless the row maps one of its child
// elements (a column, or a sub-record): then it keeps its own text runs, and the child's
// text goes to the child's column or rows (mixed content read as columns). A row can hold one
// value per column, so where the XML repeats:
// - a column keeps the first value it is given (an empty value gives none); a child element
//   replaces the value of an attribute of the same name;
// - an element with children that repeats (the lines of an order read as columns) gives its
//   columns the values of its last occurrence alone, never a mix of occurrences.
// What was left out is noted once per column, for the run's log.
//
// The document reader walks the rows of a parsed document with it, the streaming reader the
// rows of the records a stream builds one at a time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "xml/XmlNode.h"
#include "xmlsource/ColumnPathIndex.h"
#include "xmlsource/ElementPathCursor.h"
#include "xmlsource/RecordOnPath.h"

namespace pentra {

class TXmlRecordRows {
public:
  // Where the records come from, in document order.
  class TRecords {
  public:
    virtual ~TRecords() = default;
    virtual TXmlElement First() = 0;  // none when there is no record
    virtual TXmlElement Next() = 0;   // none after the last
  };

  // What a row's values showed of the XML that the run's log tells once per column.
  enum class TNoteKind : uint8_t {
    Repeated = 1,           // repeated values of the column were left out
    AttributeAndChild = 2,  // an attribute and a child element have the column's name
  };
  struct TNote {
    int column;
    TNoteKind kind;
  };

  // The columns are those of paths; the sub-records those of recordOn (when not empty).
  TXmlRecordRows(TColumnPathIndex& paths, const TRecordOnPath& recordOn);

  // Before the first row of records (once the columns are known), walking sublevel levels.
  void Start(TRecords& records, int sublevel);
  // What values make of character references (decoded unless set otherwise).
  void SetCharRefs(TXmlCharRefs refs) { charRefs_ = refs; }
  // Moves to the next row; false after the last.
  bool Next();
  // The value of column i in the current row; valid until the row changes.
  std::string_view Value(int i) const;
  bool AllValuesEmpty() const;
  // What the current row showed for the first time since Start.
  const std::vector<TNote>& Notes() const { return notes_; }
  // No row is current.
  void Clear();

  // Whether the path, below a record, is the record-on path: its elements are rows of
  // their own, no values of the record.
  static bool IsRecordOnPath(const std::string& path, const TRecordOnPath& recordOn);

private:
  enum class TSource : uint8_t { None, Attribute, Element };
  // An element's text: all the text within it, or its own runs alone.
  enum class TText : uint8_t { Whole, Own };

  // The values of a row's columns: views into the record's document, or into a column's own
  // text where the value had to be made (line ends normalised, say).
  class TValues {
  public:
    void Reset(size_t columns);
    void Clear();
    // A value of the record's document.
    void Set(size_t column, std::string_view value, TSource source);
    // A value made in the text given, which the column takes over.
    void Take(size_t column, std::string& made, TSource source);
    void Unset(size_t column);
    TSource SourceOf(size_t column) const { return sources_[column]; }
    std::string_view operator[](size_t column) const { return views_[column]; }
    size_t Size() const { return views_.size(); }
    bool AllEmpty() const;

  private:
    std::vector<std::string_view> views_;
    std::vector<std::string> made_;
    std::vector<TSource> sources_;
  };

  void CollectRecordValues();
  void CollectSubRecordValues();
  void FetchDataListOnNode(TColumnPathIndex::TPathId prefix, const TXmlElement& element, int depth,
                           TValues& values);
  void StoreValue(TColumnPathIndex::TPathId path, const TXmlNode& node, TSource source, TValues& values,
                  TText text = TText::Whole);
  // Whether one of the element's child elements (at path's children) is a sub-record, or,
  // while the sublevel lasts, gives a value or leads to one.
  bool MapsChildElements(TColumnPathIndex::TPathId path, const TXmlElement& element, int depth);
  // An element with children at path is walked again in one row: its earlier values go.
  void StartOccurrence(TColumnPathIndex::TPathId path, TValues& values);
  bool SkippedByRecord(TColumnPathIndex::TPathId path);
  void Note(int column, TNoteKind kind);

  TColumnPathIndex& paths_;
  const TRecordOnPath& recordOn_;
  int sublevel_ = 1;
  TColumnPathIndex::TPathId recordOnPrefix_ = TColumnPathIndex::kRecord;
  TRecords* records_ = nullptr;
  bool started_ = false;
  TXmlElement record_;
  TElementPathCursor subRecord_;
  TValues recordValues_;
  TValues subRecordValues_;
  std::vector<bool> subRecordColumn_;   // by column: below the record-on path
  std::vector<int8_t> recordOnPath_;    // by path: the record-on path (-1: not known yet)
  std::vector<uint32_t> walkedIn_;      // by path: the walk that last entered it
  uint32_t walk_ = 0;                   // counts the walks of a record or sub-record
  std::vector<uint8_t> noted_;          // by column: the note kinds told since Start
  std::vector<TNote> notes_;
  std::string scratch_;
  TXmlCharRefs charRefs_ = TXmlCharRefs::Decode;
};

}  // namespace pentra
