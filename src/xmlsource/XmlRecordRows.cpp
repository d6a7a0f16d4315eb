/*
 * Turns records into rows. Start sizes the per-column state from the finished column list. Each
 * Next either steps to the record's next sub-record, refreshing only the sub-record values, or
 * walks the next record afresh. The two TValues sets are merged per column in Value. StoreValue
 * decides which value a column keeps, and StartOccurrence empties a repeated parent's columns.
 */
#include "xmlsource/XmlRecordRows.h"

#include <algorithm>

#include "app/TextUtils.h"

namespace pentra {

using TPathId = TColumnPathIndex::TPathId;

TXmlRecordRows::TXmlRecordRows(TColumnPathIndex& paths, const TRecordOnPath& recordOn)
    : paths_(paths), recordOn_(recordOn) {}

// Ignores case; an empty record-on path matches nothing.
bool TXmlRecordRows::IsRecordOnPath(const std::string& path, const TRecordOnPath& recordOn) {
  return !recordOn.Empty() && SameText(path, recordOn.Slashed());
}

void TXmlRecordRows::Start(TRecords& records, int sublevel) {
  records_ = &records;
  sublevel_ = sublevel;
  recordOnPrefix_ = paths_.Prefix(recordOn_.Text());
  started_ = false;
  const std::vector<std::string>& columns = paths_.Columns();
  recordValues_.Reset(columns.size());
  subRecordValues_.Reset(columns.size());
  subRecordColumn_.assign(columns.size(), false);
  if (!recordOn_.Empty()) {
    // The trailing slash keeps near names apart: with record-on path Lines/Line, the column
    // lines/line/Qty is a sub-record column but Lines/LineCount is not.
    const std::string prefix = FoldCase(recordOn_.Text()) + "/";
    for (size_t i = 0; i < columns.size(); ++i) subRecordColumn_[i] = FoldCase(columns[i]).starts_with(prefix);
  }
  recordOnPath_.clear();
  noted_.assign(columns.size(), 0);
  notes_.clear();
}

// While the current record has another sub-record, only the sub-record values change. Otherwise
// the next record is walked and its first sub-record collected. A record without any sub-record
// leaves the sub-record values empty, giving one row, and the next call moves on.
bool TXmlRecordRows::Next() {
  notes_.clear();
  if (started_ && subRecord_) {
    subRecord_.Next();
    if (subRecord_) {
      CollectSubRecordValues();
      return true;
    }
  }
  record_ = started_ ? records_->Next() : records_->First();
  started_ = true;
  if (!record_) {
    subRecord_ = {};
    Clear();
    return false;
  }
  CollectRecordValues();
  subRecord_ = recordOn_.Empty() ? TElementPathCursor() : recordOn_.First(record_);
  CollectSubRecordValues();
  return true;
}

std::string_view TXmlRecordRows::Value(int i) const {
  if (i < 0 || static_cast<size_t>(i) >= recordValues_.Size()) return {};
  const size_t column = static_cast<size_t>(i);
  return subRecordColumn_[column] ? subRecordValues_[column] : recordValues_[column];
}

bool TXmlRecordRows::AllValuesEmpty() const { return recordValues_.AllEmpty() && subRecordValues_.AllEmpty(); }

void TXmlRecordRows::Clear() {
  recordValues_.Clear();
  subRecordValues_.Clear();
}

void TXmlRecordRows::CollectRecordValues() {
  recordValues_.Clear();
  // A new walk number makes StartOccurrence treat each path's first entry in this record or
  // sub-record as a first occurrence, whatever earlier rows entered.
  ++walk_;
  FetchDataListOnNode(TColumnPathIndex::kRecord, record_, sublevel_, recordValues_);
}

void TXmlRecordRows::CollectSubRecordValues() {
  subRecordValues_.Clear();
  ++walk_;
  if (subRecord_) FetchDataListOnNode(recordOnPrefix_, subRecord_.Element(), sublevel_, subRecordValues_);
}

void TXmlRecordRows::FetchDataListOnNode(TPathId prefix, const TXmlElement& element, int depth, TValues& values) {
  if (!element.HasChildElements()) StoreValue(paths_.Child(prefix, element), element, TSource::Element, values);
  for (TXmlAttribute a = element.FirstAttribute(); a; a = a.NextAttribute())
    StoreValue(paths_.Child(prefix, a), a, TSource::Attribute, values);
  const bool recordLevel = &values == &recordValues_;
  for (TXmlElement child = element.FirstChildElement(); child; child = child.NextSiblingElement()) {
    const TPathId path = paths_.Child(prefix, child);
    // The record's walk leaves sub-record elements to their own rows.
    if (recordLevel && SkippedByRecord(path)) continue;
    const bool parent = child.HasChildElements();
    // Only parents within the sublevel whose path leads to some column are descended into; a
    // parent's own text is still stored when its path is a column.
    const bool walked = parent && depth > 1 && paths_.LeadsToColumn(path);
    // text split between an element and the child elements the row maps stays with each; a
    // value element's own text is all of it
    const TText text = !parent || MapsChildElements(path, child, depth) ? TText::Own : TText::Whole;
    StoreValue(path, child, TSource::Element, values, text);
    if (walked) {
      StartOccurrence(path, values);
      FetchDataListOnNode(path, child, depth - 1, values);
    }
  }
}

// With note and note/b both columns, a record walked at sublevel 2 holding <note>see
// <b>this</b></note> gives note its own run and b the text this; at sublevel 1 note gets all the
// text within it.
bool TXmlRecordRows::MapsChildElements(TPathId path, const TXmlElement& element, int depth) {
  if (!paths_.LeadsToColumn(path)) return false;
  for (TXmlElement child = element.FirstChildElement(); child; child = child.NextSiblingElement()) {
    const TPathId childPath = paths_.Child(path, child);
    if (SkippedByRecord(childPath)) return true;  // a sub-record: its rows hold its text
    if (depth > 1 && (paths_.ColumnOf(childPath) != TColumnPathIndex::kNoColumn || paths_.LeadsToColumn(childPath)))
      return true;
  }
  return false;
}

bool TXmlRecordRows::SkippedByRecord(TPathId path) {
  if (recordOn_.Empty()) return false;
  // Cached by path id, growing with -1 for paths not asked yet.
  if (recordOnPath_.size() <= path) recordOnPath_.resize(path + 1, -1);
  int8_t& answer = recordOnPath_[path];
  if (answer < 0) answer = IsRecordOnPath(paths_.Text(path), recordOn_) ? 1 : 0;
  return answer == 1;
}

// The first entry into a path in a walk only stamps it; a second means the parent repeated. For
// two <line> children each with <qty>, the first qty stays until the second line enters; then it
// is noted Repeated and unset, and the second qty fills it.
void TXmlRecordRows::StartOccurrence(TPathId path, TValues& values) {
  if (walkedIn_.size() <= path) walkedIn_.resize(path + 1, 0);
  if (walkedIn_[path] != walk_) {
    walkedIn_[path] = walk_;
    return;
  }
  for (const int column : paths_.ColumnsBelow(path)) {
    if (values[static_cast<size_t>(column)].empty()) continue;
    Note(column, TNoteKind::Repeated);
    values.Unset(static_cast<size_t>(column));
  }
}

void TXmlRecordRows::StoreValue(TPathId path, const TXmlNode& node, TSource source, TValues& values, TText text) {
  const int column = paths_.ColumnOf(path);
  if (column == TColumnPathIndex::kNoColumn) return;
  const size_t at = static_cast<size_t>(column);
  // The record's walk never writes a sub-record column.
  if (&values == &recordValues_ && subRecordColumn_[at]) return;
  const auto valueOf = [&] {
    return text == TText::Own ? node.ValueView(scratch_, charRefs_) : node.TextView(scratch_, charRefs_);
  };
  const TSource held = values.SourceOf(at);
  const bool replaces = held == TSource::Attribute && source == TSource::Element;
  // A held value keeps the column unless an element replaces an attribute; the dropped value is
  // only made to see whether a non-empty one is lost.
  if (held != TSource::None && !replaces) {
    if (!valueOf().empty()) Note(column, TNoteKind::Repeated);
    return;
  }
  const std::string_view value = valueOf();
  if (value.empty()) return;
  if (replaces) Note(column, TNoteKind::AttributeAndChild);
  // A view into scratch_ means the value was made, so the column takes the text over before
  // scratch_ is reused for the next value.
  if (value.data() == scratch_.data())
    values.Take(at, scratch_, source);
  else
    values.Set(at, value, source);
}

void TXmlRecordRows::Note(int column, TNoteKind kind) {
  uint8_t& noted = noted_[static_cast<size_t>(column)];
  const uint8_t bit = static_cast<uint8_t>(kind);
  if (noted & bit) return;
  noted |= bit;
  notes_.push_back({column, kind});
}

void TXmlRecordRows::TValues::Reset(size_t columns) {
  views_.assign(columns, {});
  made_.assign(columns, {});
  sources_.assign(columns, TSource::None);
}

void TXmlRecordRows::TValues::Clear() {
  std::fill(views_.begin(), views_.end(), std::string_view());
  std::fill(sources_.begin(), sources_.end(), TSource::None);
}

void TXmlRecordRows::TValues::Set(size_t column, std::string_view value, TSource source) {
  views_[column] = value;
  sources_[column] = source;
}

void TXmlRecordRows::TValues::Take(size_t column, std::string& made, TSource source) {
  made_[column].swap(made);  // made keeps the room of the value it replaces
  views_[column] = made_[column];
  sources_[column] = source;
}

void TXmlRecordRows::TValues::Unset(size_t column) {
  views_[column] = {};
  sources_[column] = TSource::None;
}

// Unset and never-set columns both count as empty.
bool TXmlRecordRows::TValues::AllEmpty() const {
  return std::all_of(views_.begin(), views_.end(), [](std::string_view value) { return value.empty(); });
}

}  // namespace pentra
