#include "xmlsource/XmlRecordRows.h"

#include <algorithm>

#include "xmlsource/ChildVisit.h"

namespace pentra {

TXmlRecordRows::TXmlRecordRows(TColumnPathIndex& paths, const TRecordOnPath& recordOn)
    : paths_(paths), recordOn_(recordOn) {}

void TXmlRecordRows::Start(TRecords& records, int sublevel) {
  records_ = &records;
  sublevel_ = sublevel;
  recordOnPrefix_ = paths_.Prefix(recordOn_.Text());
  started_ = false;
  recordValues_.Reset(paths_.Columns().size());
  subRecordValues_.Reset(paths_.Columns().size());
}

bool TXmlRecordRows::Next() {
  if (started_ && subRecord_) {
    TNamedChildCursor next = subRecord_;
    next.Next();
    if (next) {
      subRecord_ = next;
      CollectSubRecordValues();
      return true;
    }
  }
  record_ = started_ ? records_->Next() : records_->First();
  started_ = true;
  subRecord_ = {};
  missing_ = nullptr;
  if (!record_) {
    Clear();
    return false;
  }
  CollectRecordValues();
  if (!recordOn_.Empty()) subRecord_ = recordOn_.First(record_, missing_);
  CollectSubRecordValues();
  return true;
}

std::string_view TXmlRecordRows::Value(int i) const {
  if (i < 0 || static_cast<size_t>(i) >= recordValues_.Size()) return {};
  const size_t column = static_cast<size_t>(i);
  if (!recordOn_.Empty() && !subRecordValues_[column].empty()) return subRecordValues_[column];
  return recordValues_[column];
}

bool TXmlRecordRows::AllValuesEmpty() const { return recordValues_.AllEmpty() && subRecordValues_.AllEmpty(); }

void TXmlRecordRows::Clear() {
  recordValues_.Clear();
  subRecordValues_.Clear();
}

void TXmlRecordRows::CollectRecordValues() {
  recordValues_.Clear();
  FetchDataListOnNode(TColumnPathIndex::kRecord, record_, sublevel_, recordValues_);
}

void TXmlRecordRows::CollectSubRecordValues() {
  subRecordValues_.Clear();
  if (subRecord_) FetchDataListOnNode(recordOnPrefix_, subRecord_.Node(), sublevel_, subRecordValues_);
}

void TXmlRecordRows::FetchDataListOnNode(TColumnPathIndex::TPathId prefix, const TXmlNode& node, int depth,
                                         TValues& values) {
  const TXmlElement element = AsElement(node);
  if (!element) {
    StoreValue(paths_.Child(prefix, node), node, values);
    return;
  }
  if (!element.HasChildElements()) StoreValue(paths_.Child(prefix, element), element, values);
  for (TXmlAttribute a = element.FirstAttribute(); a; a = a.NextAttribute())
    StoreValue(paths_.Child(prefix, a), a, values);
  VisitChildren(
      element, {.stopAfterLastName = prefix == TColumnPathIndex::kRecord},
      [](const TXmlElement&) {},
      [&](const TXmlElement& child) {
        const TColumnPathIndex::TPathId path = paths_.Child(prefix, child);
        if (!child.HasChildElements())
          StoreValue(path, child, values);
        else if (depth > 1 && paths_.LeadsToColumn(path))
          FetchDataListOnNode(path, child, depth - 1, values);
      });
}

void TXmlRecordRows::StoreValue(TColumnPathIndex::TPathId path, const TXmlNode& node, TValues& values) {
  const int column = paths_.ColumnOf(path);
  if (column == TColumnPathIndex::kNoColumn) return;
  const std::string_view value = node.ValueView(scratch_);
  if (value.data() == scratch_.data())
    values.Take(static_cast<size_t>(column), scratch_);
  else
    values.Set(static_cast<size_t>(column), value);
}

void TXmlRecordRows::TValues::Reset(size_t columns) {
  views_.assign(columns, {});
  made_.assign(columns, {});
}

void TXmlRecordRows::TValues::Clear() { std::fill(views_.begin(), views_.end(), std::string_view()); }

void TXmlRecordRows::TValues::Set(size_t column, std::string_view value) { views_[column] = value; }

void TXmlRecordRows::TValues::Take(size_t column, std::string& made) {
  made_[column].swap(made);  // made keeps the room of the value it replaces
  views_[column] = made_[column];
}

bool TXmlRecordRows::TValues::AllEmpty() const {
  return std::all_of(views_.begin(), views_.end(), [](std::string_view value) { return value.empty(); });
}

}  // namespace pentra
