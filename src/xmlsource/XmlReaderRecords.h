#pragma once
// Where the XML reader's records come from: the children of the container in a parsed
// document, or the records of a stream; and what the rows of records add up to.
#include <algorithm>

#include "xmlsource/NamedChildCursor.h"
#include "xmlsource/RecordOnPath.h"
#include "xmlsource/XmlReader.h"
#include "xmlsource/XmlRecordRows.h"
#include "xmlsource/XmlRecordStream.h"

namespace pentra {

// The records of a document: the container's children of the record name, attributes
// first; the container itself when it has none.
class TXmlReader::TDocumentRecords : public TXmlRecordRows::TRecords {
public:
  TDocumentRecords(const TXmlElement& container, TXmlStringId recordName)
      : container_(container), name_(recordName) {}
  TXmlNode First() override {
    cursor_ = TNamedChildCursor(container_, name_);
    return cursor_ ? cursor_.Node() : TXmlNode(container_);
  }
  TXmlNode Next() override {
    if (!cursor_) return {};
    cursor_.Next();
    return cursor_ ? cursor_.Node() : TXmlNode();
  }

private:
  TXmlElement container_;
  TXmlStringId name_;
  TNamedChildCursor cursor_;
};

// The records of a stream in the order it builds them; First is its first Next. Unless
// kept, a record is dropped when the next is built.
class TStreamRecords : public TXmlRecordRows::TRecords {
public:
  explicit TStreamRecords(TXmlRecordStream& stream, bool keep = false) : stream_(stream), keep_(keep) {}
  TXmlNode First() override { return stream_.Next(keep_); }
  TXmlNode Next() override { return stream_.Next(keep_); }

private:
  TXmlRecordStream& stream_;
  bool keep_;
};

struct TRecordRowCount {
  int records = 0;
  int rows = 0;
};

// Every record yields one row per sub-record, or one row when it has none.
inline TRecordRowCount CountRecordRows(TXmlRecordRows::TRecords& records, const TRecordOnPath& recordOn) {
  TRecordRowCount count;
  for (TXmlNode record = records.First(); record; record = records.Next()) {
    const std::string* missing = nullptr;
    ++count.records;
    count.rows += std::max<int>(1, static_cast<int>(recordOn.First(record, missing).CountRemaining()));
  }
  return count;
}

}  // namespace pentra
