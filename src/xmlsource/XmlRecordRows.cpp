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
  recordValues_.assign(paths_.Columns().size(), std::string());
  subRecordValues_.assign(paths_.Columns().size(), std::string());
  Clear();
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
  if (i < 0 || i >= static_cast<int>(recordValues_.size())) return {};
  if (!recordOn_.Empty() && !subRecordValues_[i].empty()) return subRecordValues_[i];
  return recordValues_[i];
}

bool TXmlRecordRows::AllValuesEmpty() const {
  const auto empty = [](const std::string& value) { return value.empty(); };
  return std::all_of(recordValues_.begin(), recordValues_.end(), empty) &&
         std::all_of(subRecordValues_.begin(), subRecordValues_.end(), empty);
}

void TXmlRecordRows::Clear() {
  for (std::string& value : recordValues_) value.clear();
  for (std::string& value : subRecordValues_) value.clear();
}

void TXmlRecordRows::CollectRecordValues() {
  for (std::string& value : recordValues_) value.clear();
  FetchDataListOnNode(TColumnPathIndex::kRecord, record_, sublevel_, recordValues_);
}

void TXmlRecordRows::CollectSubRecordValues() {
  for (std::string& value : subRecordValues_) value.clear();
  if (subRecord_) FetchDataListOnNode(recordOnPrefix_, subRecord_.Node(), sublevel_, subRecordValues_);
}

void TXmlRecordRows::FetchDataListOnNode(TColumnPathIndex::TPathId prefix, const TXmlNode& node, int depth,
                                         std::vector<std::string>& values) {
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

void TXmlRecordRows::StoreValue(TColumnPathIndex::TPathId path, const TXmlNode& node,
                                std::vector<std::string>& values) {
  const int column = paths_.ColumnOf(path);
  if (column == TColumnPathIndex::kNoColumn) return;
  values[column].assign(node.ValueView(scratch_));
}

}  // namespace pentra
