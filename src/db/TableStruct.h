#pragma once
// A table as the session's options see it while the user edits them: field names, their
// field types, date formats and NULL markers; and the operations that detect formats and
// types from the source's sample rows. A run does not read it: it reads its import plan
// (engine/ImportPlan.h), made from the options.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/FieldType.h"
#include "db/NameValueList.h"
#include "values/DateFormatMatcher.h"
#include "values/DateFormatNames.h"
#include "values/ValueText.h"

namespace pentra {

class TDateFormatParser;

// The date parser of a database kind (the base parser for a kind without its own).
std::unique_ptr<TDateFormatParser> NewDateParser(std::string_view kind);

class TTableStruct : public TDateFieldTable {
public:
  TTableStruct();
  ~TTableStruct() override;

  const std::string& DBType() const { return dbType_; }
  // Another kind replaces the date parser by that kind's (the base parser for an empty kind).
  void SetDBType(std::string_view kind);

  TNameValueList& DateFormats() { return dateFormats_; }
  const TNameValueList& DateFormats() const { return dateFormats_; }
  TNameValueList& NullMarkers() { return nullMarkers_; }
  const TNameValueList& NullMarkers() const { return nullMarkers_; }
  std::vector<std::string>& NumericFields() { return numericFields_; }
  const std::vector<std::string>& NumericFields() const { return numericFields_; }
  const std::vector<std::string>& DBFieldNames() const { return dbFieldNames_; }
  const TNameValueList& DeclaredTypes() const { return declaredTypes_; }
  std::vector<std::string>& FieldNames() { return fieldNames_; }
  const std::vector<std::string>& FieldNames() const { return fieldNames_; }

  // ftUnknown for a field without a type.
  TFieldType FieldType(std::string_view fieldName) const;
  void SetFieldType(std::string_view fieldName, TFieldType type);
  // name=member name ("ftString", ...) in field order.
  TNameValueList GetFieldTypeNames() const;

  TDateFormatParser& DateParser() const { return *parser_; }
  TDateFormatParser* GetDateParser() const override { return parser_.get(); }
  bool IsDateTimeField(std::string_view fieldName) const override { return IsDateTimeType(FieldType(fieldName)); }

  const std::string& Schema() const { return schema_; }
  void SetSchema(std::string schema) { schema_ = std::move(schema); }
  const std::string& TableName() const { return tableName_; }
  void SetTableName(std::string name) { tableName_ = std::move(name); }

  // Empties every list, the schema and the table name. The kind and the date parser stay.
  void Clear();

  // Replaces each "auto detect" date format by the format detected from the field's column.
  void ReadSourceSample(const TSampleRows& rows);
  // Recomputes the date format of every field and the list of numeric fields.
  void ReadSourceSampleForToFile(const TSampleRows& rows);
  bool HasAutoDetectFormats() const;
  // Guesses each field's type: ftMemo, ftDateTime, ftTimeStamp, ftInteger, ftLargeint (whole
  // numbers beyond 32 bits), ftFloat or ftString; numbers are read as the writers read them.
  void ReadSourceSampleForFieldTypes(const TSampleRows& rows);

protected:
  void ClearDBColumns();
  void AddDBColumn(const std::string& name, TFieldType type);
  void SetDeclaredTypes(TNameValueList types) { declaredTypes_ = std::move(types); }

private:
  // The field's date format when its column holds dates, else empty.
  std::string DetectedDateFormat(const TSampleRows& rows, size_t column);
  void CheckColumn(std::string_view operation, const TSampleRows& rows, size_t column) const;

  std::string dbType_;
  TNameValueList dateFormats_;
  TNameValueList nullMarkers_;
  std::vector<std::string> numericFields_;
  std::vector<std::string> dbFieldNames_;
  TNameValueList declaredTypes_;
  std::unordered_map<std::string, TFieldType, TNameHash, TNameEqual> fieldTypes_;
  std::vector<std::string> fieldNames_;
  std::unique_ptr<TDateFormatParser> parser_;
  std::string schema_;
  std::string tableName_;
};

}  // namespace pentra
