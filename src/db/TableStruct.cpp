/*
 * Holds a table's field names, a map from field name to type, date formats and NULL markers, and
 * fills formats and types from sample rows. Sample columns are matched to fields by position, so
 * FieldNames must be set before any ReadSourceSample call. Each such call checks the first row is
 * wide enough. The date parser is chosen by the database kind and replaced by SetDBType, and all
 * date detection goes through it. AddDBColumn keeps the field list, the DB field list and the type
 * map in step.
 */
#include "db/TableStruct.h"

#include <algorithm>

#include "app/Error.h"
#include "app/RttiUtil.h"
#include "app/TextUtils.h"
#include "values/NumberColumn.h"
#include "values/SqliteDateFormatParser.h"

namespace pentra {

namespace {

// A column becomes ftMemo once any sampled value reaches 256 code points.
constexpr size_t kLongTextLength = 256;

bool HasLongText(const TSampleRows& rows, size_t column) {
  return std::any_of(rows.begin(), rows.end(), [&](const auto& row) {
    return column < row.size() && CodePointCount(row[column]) >= kLongTextLength;
  });
}

// Rejects a "cannot detect" result in any case, any name holding EXCEL, and exactly yyyymm or
// yymmdd, which are compared case-sensitively.
bool IsUsableDateFormat(std::string_view format) {
  const std::string upper = ToUpperAscii(format);
  return upper != "CANNOT DETECT" && upper.find("EXCEL") == std::string::npos && format != "yyyymm" &&
         format != "yymmdd";
}

}  // namespace

std::unique_ptr<TDateFormatParser> NewDateParser(std::string_view kind) {
  // Only a kind whose provider prefix is Sqlite gets the SQLite parser. The empty kind skips the
  // prefix lookup.
  if (!kind.empty() && TRttiUtil::ProviderPrefix(kind) == "Sqlite") return std::make_unique<TSqliteDateFormatParser>();
  return std::make_unique<TDateFormatParser>();
}

TTableStruct::TTableStruct() : parser_(NewDateParser("")) {}

TTableStruct::~TTableStruct() = default;

void TTableStruct::SetDBType(std::string_view kind) {
  if (kind == dbType_) return;
  dbType_ = kind;
  parser_ = NewDateParser(kind);
}

TFieldType TTableStruct::FieldType(std::string_view fieldName) const {
  const auto found = fieldTypes_.find(fieldName);
  return found == fieldTypes_.end() ? TFieldType::ftUnknown : found->second;
}

void TTableStruct::SetFieldType(std::string_view fieldName, TFieldType type) {
  fieldTypes_.insert_or_assign(std::string(fieldName), type);
}

TNameValueList TTableStruct::GetFieldTypeNames() const {
  TNameValueList names;
  // Order comes from fieldNames_. A field missing from the map is named as ftUnknown.
  for (const std::string& field : fieldNames_) names.Add(field, FieldTypeName(FieldType(field)));
  return names;
}

void TTableStruct::Clear() {
  dateFormats_.Clear();
  nullMarkers_.Clear();
  numericFields_.clear();
  ClearDBColumns();
  declaredTypes_.Clear();
  schema_.clear();
  tableName_.clear();
}

void TTableStruct::ClearDBColumns() {
  fieldNames_.clear();
  dbFieldNames_.clear();
  fieldTypes_.clear();
}

void TTableStruct::AddDBColumn(const std::string& name, TFieldType type) {
  // A repeated name is listed twice but keeps a single type, the latest one.
  fieldNames_.push_back(name);
  dbFieldNames_.push_back(name);
  SetFieldType(name, type);
}

void TTableStruct::CheckColumn(std::string_view operation, const TSampleRows& rows, size_t column) const {
  // Only the first row's width is checked. front() needs a non-empty sample, so callers check for
  // emptiness first. For example, with three source columns, column 3 throws an error naming
  // fieldNames_[3].
  const size_t count = rows.front().size();
  if (column < count) return;
  throw Error("TTableStruct." + std::string(operation) + ", FieldName: " + fieldNames_[column] +
              " FieldIndex: " + std::to_string(column) + " > " + " Source Column Count: " + std::to_string(count) +
              " - 1");
}

std::string TTableStruct::DetectedDateFormat(const TSampleRows& rows, size_t column) {
  const std::string format = parser_->DetectColumnFormat(rows, column);
  // The detector's raw name is screened before conversion. An empty result means the column is not
  // a date column.
  return IsUsableDateFormat(format) ? parser_->ConvertFormatName(format) : std::string();
}

void TTableStruct::ReadSourceSample(const TSampleRows& rows) {
  for (size_t column = 0; column < fieldNames_.size(); ++column) {
    const std::string& field = fieldNames_[column];
    // Only fields whose format is still auto-detect, in any case, change. The other fields keep
    // their format.
    if (!SameText(dateFormats_.Value(field), kAutoDetect)) continue;
    // An empty sample skips the width check, but detection still runs with no rows.
    if (!rows.empty()) CheckColumn("ReadSourceSample", rows, column);
    dateFormats_.SetValue(field, parser_->DetectAutoFormat(rows, column, field));
  }
}

void TTableStruct::ReadSourceSampleForToFile(const TSampleRows& rows) {
  // Old results are dropped first, so an empty sample leaves no formats and no numeric fields.
  dateFormats_.Clear();
  numericFields_.clear();
  if (rows.empty()) return;
  for (size_t column = 0; column < fieldNames_.size(); ++column) {
    CheckColumn("ReadSourceSampleForToFile", rows, column);
    const std::string& field = fieldNames_[column];
    if (const std::string format = DetectedDateFormat(rows, column); !format.empty())
      dateFormats_.SetValue(field, format);
    else if (ReadSampleNumbers(rows, column) != TSampleNumbers::None)
      numericFields_.push_back(field);
  }
}

bool TTableStruct::HasAutoDetectFormats() const {
  return std::any_of(dateFormats_.begin(), dateFormats_.end(),
                     [](const TNameValue& entry) { return SameText(entry.value, kAutoDetect); });
}

void TTableStruct::ReadSourceSampleForFieldTypes(const TSampleRows& rows) {
  // Every field starts as ftString. That type stays for an empty sample and for any column that
  // matches none of the tests below.
  for (const std::string& field : fieldNames_) SetFieldType(field, TFieldType::ftString);
  if (rows.empty()) return;
  for (size_t column = 0; column < fieldNames_.size(); ++column) {
    CheckColumn("ReadSourceSampleForFieldTypes", rows, column);
    const std::string& field = fieldNames_[column];
    // The first matching test wins: long text, then dates, then 32-bit whole numbers, wider whole
    // numbers, and finally reals.
    if (HasLongText(rows, column)) {
      SetFieldType(field, TFieldType::ftMemo);
    } else if (const std::string format = DetectedDateFormat(rows, column); !format.empty()) {
      SetFieldType(field, format.find("ff") != std::string::npos ? TFieldType::ftTimeStamp : TFieldType::ftDateTime);
    } else if (const TSampleNumbers numbers = ReadSampleNumbers(rows, column); numbers == TSampleNumbers::Int32) {
      SetFieldType(field, TFieldType::ftInteger);
    } else if (numbers == TSampleNumbers::Whole) {
      SetFieldType(field, TFieldType::ftLargeint);  // a floating-point column would round its digits
    } else if (numbers == TSampleNumbers::Real) {
      SetFieldType(field, TFieldType::ftFloat);
    }
  }
}

}  // namespace pentra
