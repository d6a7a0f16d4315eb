#pragma once
// Where the XML reader's records come from: the elements the record path reaches in a parsed
// document, or the records of a stream; and what the rows of records add up to.
#include <algorithm>

#include "xmlsource/ElementPathCursor.h"
#include "xmlsource/RecordOnPath.h"
#include "xmlsource/XmlReader.h"
#include "xmlsource/XmlRecordRows.h"
#include "xmlsource/XmlRecordStream.h"

namespace pentra {

// The records of a document: the elements the record path's steps reach below the root;
// the stand-in (the first container) when there are none.
class TXmlReader::TDocumentRecords : public TXmlRecordRows::TRecords {
public:
  TDocumentRecords(const TXmlElement& root, const std::vector<TXmlStringId>& steps, const TXmlElement& standIn)
      : root_(root), steps_(steps), standIn_(standIn) {}
  TXmlElement First() override {
    cursor_ = TElementPathCursor(root_, steps_);
    return cursor_ ? cursor_.Element() : standIn_;
  }
  TXmlElement Next() override {
    if (!cursor_) return {};
    cursor_.Next();
    return cursor_.Element();
  }

private:
  TXmlElement root_;
  const std::vector<TXmlStringId>& steps_;
  TXmlElement standIn_;
  TElementPathCursor cursor_;
};

// The records of a stream in the order it builds them; First is its first Next. A record
// is dropped when the next is built.
class TStreamRecords : public TXmlRecordRows::TRecords {
public:
  explicit TStreamRecords(TXmlRecordStream& stream) : stream_(stream) {}
  TXmlElement First() override { return stream_.Next(); }
  TXmlElement Next() override { return stream_.Next(); }

private:
  TXmlRecordStream& stream_;
};

struct TRecordRowCount {
  int records = 0;
  int rows = 0;
};

// Every record yields one row per sub-record, or one row when it has none.
inline TRecordRowCount CountRecordRows(TXmlRecordRows::TRecords& records, const TRecordOnPath& recordOn) {
  TRecordRowCount count;
  for (TXmlElement record = records.First(); record; record = records.Next()) {
    ++count.records;
    count.rows += std::max<int>(1, static_cast<int>(recordOn.First(record).CountRemaining()));
  }
  return count;
}

}  // namespace pentra
