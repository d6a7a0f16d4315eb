#include "engine/SqlCreator.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "app/Error.h"
#include "app/Log.h"
#include "app/RttiUtil.h"
#include "app/TextUtils.h"
#include "db/ParamNames.h"
#include "db/SqliteDBHelper.h"
#include "db/TableStruct.h"
#include "values/DateFormatParser.h"
#include "values/UnconvertibleValue.h"
#include "values/ValueTests.h"
#include "values/ValueText.h"

namespace pentra {

namespace {

std::unique_ptr<TDBHelper> CreateDialect(std::string_view kind) {
  if (TRttiUtil::ProviderPrefix(kind) == "Sqlite") return std::make_unique<TSqliteDBHelper>();
  throw Error("Can not find class type: " + TRttiUtil::QualifiedClassName(kind, "DBHelper"));
}

bool Contains(const std::vector<std::string>& names, std::string_view name) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return SameText(n, name); });
}

// What may follow the ":" of a parameter reference (names are made of these bytes).
bool IsParamNameByte(char c) {
  const unsigned char byte = static_cast<unsigned char>(c);
  return byte >= 0x80 || std::isalnum(byte) || c == '_';
}

// "'&" becomes "&"; with `flattenLines` CR and LF become blanks.
std::string Unescape(std::string text, bool flattenLines) {
  text = ReplaceAll(text, "'&", "&");
  if (flattenLines) std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return text;
}

}  // namespace

TSqlCreator::TSqlCreator() = default;
TSqlCreator::~TSqlCreator() = default;

void TSqlCreator::SetTableStruct(TTableStruct* tableStruct) {
  struct_ = tableStruct;
  dialect_ = CreateDialect(tableStruct->DBType());
}

std::string TSqlCreator::GetTableDesc() const {
  return dialect_->GetQualifiedName(struct_->Schema(), struct_->TableName());
}

void TSqlCreator::Prepare() {
  if (!struct_) throw Error("TSqlCreator: no table structure");
  struct_->DateParser().ClearMemories();
  writeMode_ = WriteModeOf(struct_->ImportMode());
  fieldNames_ = struct_->FieldNames();
  BuildParamNames();
  ClassifyFields();
  numberColumns_.assign(fieldNames_.size(), TNumberColumn(numberParser_));
  ambiguityLogged_.assign(fieldNames_.size(), false);
  ObserveSamples();
  valueExpressions_.clear();
  for (int i = 0; i < FieldCount(); ++i) valueExpressions_.push_back(ValueExpression(i));
}

void TSqlCreator::BuildParamNames() {
  paramNames_.clear();
  for (const std::string& field : fieldNames_) {
    std::string name = BuildParamName(field);
    while (Contains(paramNames_, name)) name = NextUniqueName(name, kParamNameMaxLength, kParamNameSuffixLength);
    paramNames_.push_back(std::move(name));
  }
}

void TSqlCreator::ClassifyFields() {
  fieldTypes_.clear();
  fieldClasses_.clear();
  nullMarkers_.clear();
  dateFormats_.clear();
  dateSettings_.clear();
  for (const std::string& field : fieldNames_) {
    fieldTypes_.push_back(struct_->FieldType(field));
    nullMarkers_.push_back(struct_->NullMarkers().Value(field));
    dateFormats_.push_back(struct_->DateFormats().Value(field));
    dateSettings_.push_back(struct_->DateParser().ResolveSetting(dateFormats_.back(), field));
  }
  const bool hasTypes = std::any_of(fieldTypes_.begin(), fieldTypes_.end(),
                                    [](TFieldType t) { return t != TFieldType::ftUnknown; });
  const std::vector<std::string>& numericNames =
      fileNumericFields_.empty() ? struct_->NumericFields() : fileNumericFields_;
  for (int i = 0; i < FieldCount(); ++i) {
    const TFieldType type = FieldType(i);
    TFieldClass fieldClass = TFieldClass::Other;
    if (hasTypes) {
      if (IsDateTimeType(type)) fieldClass = TFieldClass::Date;
      else if (IsNumericType(type)) fieldClass = TFieldClass::Number;
      else if (IsLobType(type)) fieldClass = TFieldClass::LargeObject;
      else if (type == TFieldType::ftBoolean) fieldClass = TFieldClass::Boolean;
    } else if (!dateFormats_[static_cast<size_t>(i)].empty()) {
      fieldClass = TFieldClass::Date;
    } else if (Contains(numericNames, FieldName(i))) {
      fieldClass = TFieldClass::Number;
    }
    fieldClasses_.push_back(fieldClass);
  }
}

bool TSqlCreator::HasLobFields() const {
  return std::any_of(fieldClasses_.begin(), fieldClasses_.end(), [](TFieldClass c) { return c == TFieldClass::LargeObject; });
}

std::string TSqlCreator::ValueExpression(int column) const {
  const std::string& param = ParamName(column);
  const std::string typeText = struct_->DeclaredTypes().Value(FieldName(column));
  if (typeText.empty()) return ":" + param;
  switch (FieldClass(column)) {
    case TFieldClass::LargeObject: return dialect_->GetLobParamRef(param, typeText);
    case TFieldClass::Date: return DateExpression(column);
    default: return dialect_->GetParamRef(param, typeText);
  }
}

std::string TSqlCreator::DateExpression(int column) const {
  const std::string plain = ":" + ParamName(column);
  if (!dialect_->NeedsStringToDateFunction()) return plain;
  const std::string format = struct_->DateParser().ConvertFormatName(dateFormats_[static_cast<size_t>(column)]);
  if (format.empty() || SameText(format, "auto detect")) return plain;
  std::string withParam = format;
  if (ReplaceFirst(withParam, "ParamName", plain)) return withParam;
  const TFieldType type = FieldType(column) == TFieldType::ftUnknown ? TFieldType::ftDateTime : FieldType(column);
  return dialect_->GetStringToDateFunction(type) + "(" + plain + ",'" + format + "')";
}

std::string TSqlCreator::GetWriteSql() const {
  switch (writeMode_) {
    case TWriteMode::Update: return UpdateSql();
    case TWriteMode::Upsert:
      return dialect_->BuildUpsertSql(struct_->Schema(), struct_->TableName(), struct_->UpdateKey(), fieldNames_,
                                      valueExpressions_);
    case TWriteMode::Append:
    case TWriteMode::Replace: break;
  }
  return InsertSql();
}

void TSqlCreator::CheckUpdateKey() const {
  const std::string& key = struct_->UpdateKey();
  if (writeMode_ == TWriteMode::Update && !Contains(fieldNames_, key))
    throw Error("Update key \"" + key + "\" is not one of the fields to write; nothing was written.");
}

std::string TSqlCreator::UpdateSql() const {
  CheckUpdateKey();
  const std::string& key = struct_->UpdateKey();
  std::string assignments;
  std::string where;
  for (int i = 0; i < FieldCount(); ++i) {
    const std::string assignment = dialect_->QuoteName(FieldName(i)) + "=" + valueExpressions_[static_cast<size_t>(i)];
    if (SameText(FieldName(i), key)) {
      where = "where " + assignment + " ";
    } else {
      assignments += assignment + ",";
    }
  }
  if (!assignments.empty()) assignments.pop_back();
  return "update " + GetTableDesc() + " set " + assignments + "\r\n" + where;
}

std::string TSqlCreator::InsertSql() const {
  return "insert into " + GetTableDesc() + " (" + dialect_->QuotedNameList(fieldNames_) + ") " + "\r\n" +
         "  values (" + Join(valueExpressions_, ",") + ") ";
}

bool TSqlCreator::IsNullMarker(int column, std::string_view text) const {
  const std::string& marker = nullMarkers_[static_cast<size_t>(column)];
  return !marker.empty() && SameText(marker, text);
}

std::string TSqlCreator::ConvertDate(int column, std::string_view text) {
  return struct_->DateParser().ConvertValue(text, dateSettings_[static_cast<size_t>(column)]);
}

std::string TSqlCreator::ConvertNumber(int column, std::string_view text) {
  TNumberColumn& numbers = numberColumns_[static_cast<size_t>(column)];
  TNumberReading reading = numbers.Read(text);
  if (reading.ambiguous && !ambiguityLogged_[static_cast<size_t>(column)]) {
    ambiguityLogged_[static_cast<size_t>(column)] = true;
    TLog::CmdLine().Info("Column \"" + FieldName(column) + "\": " + numbers.AmbiguityNote(text, reading));
  }
  return std::move(reading.number);
}

bool TSqlCreator::ConvertBoolean(int column, std::string_view text) {
  try {
    const std::string number = ConvertNumber(column, text);
    double value = 0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value != 0;
  } catch (const UnconvertibleValue&) {
    throw UnconvertibleValue(TrimView(text), "a yes/no word or a number");
  }
}

void TSqlCreator::ReadSamples(const TSampleRows& samples) {
  samples_ = samples;
  ObserveSamples();
}

void TSqlCreator::ObserveSamples() {
  for (size_t column = 0; column < numberColumns_.size(); ++column) {
    for (const auto& row : samples_)
      if (column < row.size()) numberColumns_[column].Observe(row[column]);
  }
}

std::vector<TSqlCreator::TStatementPart> TSqlCreator::SplitAtParameters(std::string_view statement) const {
  std::vector<TStatementPart> parts(1);
  for (size_t i = 0; i < statement.size();) {
    const char c = statement[i];
    if (c == '[' || c == '\'' || c == '"') {  // a quoted name or string, copied whole
      const size_t close = statement.find(c == '[' ? ']' : c, i + 1);
      const size_t end = close == std::string_view::npos ? statement.size() : close + 1;
      parts.back().text.append(statement.substr(i, end - i));
      i = end;
      continue;
    }
    size_t end = i + 1;
    while (c == ':' && end < statement.size() && IsParamNameByte(statement[end])) ++end;
    const std::string_view name = statement.substr(i + 1, end - i - 1);
    const auto found = c == ':' ? std::find(paramNames_.begin(), paramNames_.end(), name) : paramNames_.end();
    if (found == paramNames_.end()) {
      parts.back().text.append(statement.substr(i, end - i));
    } else {
      parts.back().column = static_cast<int>(found - paramNames_.begin());
      parts.emplace_back();
    }
    i = end;
  }
  return parts;
}

std::string TSqlCreator::Literal(int column, std::string_view value) {
  try {
    return ConvertedLiteral(column, value);
  } catch (const UnconvertibleValue& e) {
    if (!keepUnconvertible_) throw e.InColumn(FieldName(column));
    return TextLiteral(Trim(std::string(value)));
  }
}

std::string TSqlCreator::ConvertedLiteral(int column, std::string_view value) {
  std::string working = IsNullMarker(column, value) ? std::string("null") : std::string(value);
  switch (FieldClass(column)) {
    case TFieldClass::Date: return DateLiteral(column, std::move(working));
    case TFieldClass::Boolean: return BooleanLiteral(column, working);
    case TFieldClass::Number: return NumberLiteral(column, std::move(working));
    default: return TextLiteral(std::move(working));
  }
}

// SQLite's value expression of a date is the plain parameter reference, so the literal
// stands where the parameter does.
std::string TSqlCreator::DateLiteral(int column, std::string working) {
  working = dialect_->QuoteStringLiteral(Unescape(std::move(working), true));
  const std::string t = ToLowerAscii(Trim(working));
  if (IsEmptyDate(t)) return "null";
  if (t == ToLowerAscii(dialect_->GetDateKeyword())) return t;
  return Concat("'", ConvertDate(column, working), "'");
}

std::string TSqlCreator::BooleanLiteral(int column, std::string_view value) {
  if (IsNullWord(value) || IsEmptyBooleanText(TrimView(value))) return "null";
  const bool yes = ConvertBoolean(column, value);
  if (ContainsText(struct_->DBType(), "postgres")) return yes ? "True" : "False";
  return yes ? "1" : "0";
}

std::string TSqlCreator::NumberLiteral(int column, std::string working) {
  working = Unescape(std::move(working), true);
  if (IsEmptyNumberText(working)) return "null";
  return ConvertNumber(column, working);
}

std::string TSqlCreator::TextLiteral(std::string working) const {
  if (working == "null") return working;
  return Concat("'", dialect_->QuoteStringLiteral(Unescape(std::move(working), false)), "'");
}

}  // namespace pentra
