/*
 * Builds an import plan from a TImportPlanSource. A TTableStruct detector settles the date formats
 * and number fields, and the samples can override them. Each written field then becomes a
 * TPlanColumn with a unique parameter name, its catalogue type, a binding, a date setting, a
 * decimal mark and a value expression. MakeImportPlan fills in the table, write mode and key, and
 * rejects an Update whose key is not written. It then passes the finished plan to TSqlCreator for
 * the SQL texts. Field, key and parameter names are compared ignoring case throughout.
 */
#include "engine/ImportPlan.h"

#include <algorithm>

#include "app/Error.h"
#include "app/TextUtils.h"
#include "db/DBHelper.h"
#include "db/ParamNames.h"
#include "db/TableStruct.h"
#include "engine/SqlCreator.h"
#include "values/UnconvertibleValue.h"

namespace pentra {

namespace {

bool Contains(const std::vector<std::string>& names, std::string_view name) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return SameText(n, name); });
}

const TTableColumn* FindColumn(const std::vector<TTableColumn>& columns, std::string_view name) {
  const auto found = std::find_if(columns.begin(), columns.end(), [&](const TTableColumn& c) { return SameText(c.name, name); });
  return found == columns.end() ? nullptr : &*found;
}

// The binding of a field the catalogue typed.
TValueBinding BindingOfType(TFieldType type) {
  using enum TFieldType;
  // The CLOB and var-bytes test comes before the LOB test, so a type that both tests accept binds
  // as Text, not Blob.
  if (IsClobType(type) || type == ftVarBytes) return TValueBinding::Text;
  if (IsLobType(type)) return TValueBinding::Blob;
  switch (type) {
    case ftSmallint:
    case ftShortint:
    case ftInteger:
    case ftWord:
    case ftAutoInc: return TValueBinding::Integer;
    case ftFloat:
    case ftCurrency:
    case ftBCD: return TValueBinding::Float;
    case ftLargeint: return TValueBinding::LargeInteger;
    case ftBoolean: return TValueBinding::Boolean;
    default: return IsDateTimeType(type) ? TValueBinding::Date : TValueBinding::Text;
  }
}

// The session's date formats and the fields read as numbers, after the samples had their say.
struct TResolvedFormats {
  TNameValueList dateFormats;
  std::vector<std::string> numericFields;
};

TResolvedFormats ResolveFormats(const TImportPlanSource& source, TTableStruct& detector) {
  // The detector starts from the session's names and formats; samples change them only when they
  // are present.
  detector.FieldNames() = source.fields;
  detector.DateFormats() = source.dateFormats;
  if (source.samples) {
    // A script writer's choice reads the samples unconditionally; otherwise they are read only
    // when some session format asks for auto detection.
    if (source.formatsFromSamples) {
      detector.ReadSourceSampleForToFile(*source.samples);
    } else if (detector.HasAutoDetectFormats()) {
      detector.ReadSourceSample(*source.samples);
    }
  }
  TResolvedFormats formats{detector.DateFormats(), detector.NumericFields()};
  // Numeric fields the source typed replace whatever the detector found, even when the samples
  // were read.
  if (!source.numericFields.empty()) formats.numericFields = source.numericFields;
  return formats;
}

// The first sample of the column that shows its decimal mark settles the column's numbers.
void SettleDecimalMark(TPlanColumn& column, const TSampleRows& samples, size_t index) {
  const TNumberFormatParser parser;
  for (const auto& row : samples) {
    // A sample row too short for this column is skipped, not treated as an error.
    if (index >= row.size()) continue;
    try {
      // A reading whose shown mark is Unknown settles nothing, so the loop tries the next row;
      // without such a row the column keeps Unknown and an empty sample.
      if (const auto reading = parser.Read(row[index], TDecimalMark::Unknown); reading && reading->shown != TDecimalMark::Unknown) {
        column.decimalMark = reading->shown;
        column.decimalMarkSample = row[index];
        return;
      }
    } catch (const UnconvertibleValue&) {
      // a value that is no number shows nothing of the column's mark
    }
  }
}

std::string DateExpression(const TPlanColumn& column, const TDBHelper& dialect, const TDateFormatParser& parser) {
  const std::string plain = ":" + column.paramName;
  // The bare parameter is used when the dialect needs no conversion function, or when the format
  // is empty or still "auto detect".
  if (!dialect.NeedsStringToDateFunction()) return plain;
  const std::string format = parser.ConvertFormatName(column.dateFormat);
  if (format.empty() || SameText(format, kAutoDetect)) return plain;
  std::string withParam = format;
  // A converted format that contains "ParamName" is itself the whole expression, with that
  // placeholder replaced by the parameter. For example, with paramName BIRTH it becomes ":BIRTH"
  // inside the format text.
  if (ReplaceFirst(withParam, "ParamName", plain)) return withParam;
  // An uncatalogued column is converted as ftDateTime, giving e.g. FUNC(:BIRTH,'fmt') where FUNC
  // is the dialect's function for that type.
  const TFieldType type = column.fieldType == TFieldType::ftUnknown ? TFieldType::ftDateTime : column.fieldType;
  return dialect.GetStringToDateFunction(type) + "(" + plain + ",'" + format + "')";
}

std::string ValueExpression(const TPlanColumn& column, const TDBHelper& dialect, const TDateFormatParser& parser) {
  // Without a declared type (no catalogue), the dialect is not asked for a typed reference.
  if (column.declaredType.empty()) return ":" + column.paramName;
  if (IsLobType(column.fieldType)) return dialect.GetLobParamRef(column.paramName, column.declaredType);
  if (column.binding == TValueBinding::Date) return DateExpression(column, dialect, parser);
  return dialect.GetParamRef(column.paramName, column.declaredType);
}

std::string UniqueParamName(const std::vector<TPlanColumn>& earlier, std::string_view field) {
  std::string name = BuildParamName(field);
  const auto taken = [&](const std::string& n) {
    return std::any_of(earlier.begin(), earlier.end(), [&](const TPlanColumn& c) { return SameText(c.paramName, n); });
  };
  while (taken(name)) name = NextUniqueName(name, kParamNameMaxLength, kParamNameSuffixLength);
  return name;
}

std::vector<TPlanColumn> PlanColumns(const TImportPlanSource& source, const TDBHelper& dialect) {
  TTableStruct detector;
  detector.SetDBType(source.dbType);
  const TResolvedFormats formats = ResolveFormats(source, detector);
  // One catalogued field with a known type makes the catalogue decide every binding. Fields it
  // lacks then get BindingOfType(ftUnknown) rather than format-based guesses.
  const bool typed = std::any_of(source.fields.begin(), source.fields.end(), [&](const std::string& field) {
    const TTableColumn* column = FindColumn(source.tableColumns, field);
    return column && column->type != TFieldType::ftUnknown;
  });
  std::vector<TPlanColumn> columns;
  for (size_t i = 0; i < source.fields.size(); ++i) {
    const std::string& field = source.fields[i];
    TPlanColumn column;
    column.name = field;
    column.sourceColumn = static_cast<int>(i);
    column.paramName = UniqueParamName(columns, field);
    if (const TTableColumn* table = FindColumn(source.tableColumns, field)) {
      column.fieldType = table->type;
      column.declaredType = table->declaredType;
    }
    column.nullMarker = source.nullMarkers.Value(field);
    column.dateFormat = formats.dateFormats.Value(field);
    if (typed) {
      column.binding = BindingOfType(column.fieldType);
    } else if (!column.dateFormat.empty()) {
      column.binding = TValueBinding::Date;
    } else if (Contains(formats.numericFields, field)) {
      column.binding = TValueBinding::Number;
    }
    // The date setting is looked up once here, so the row loop never resolves formats per value.
    column.date = detector.DateParser().ResolveSetting(column.dateFormat, field);
    if (source.samples) SettleDecimalMark(column, *source.samples, i);
    column.valueExpression = ValueExpression(column, dialect, detector.DateParser());
    columns.push_back(std::move(column));
  }
  return columns;
}

}  // namespace

// An empty marker never matches, so an empty value is not turned into NULL by this test.
bool TPlanColumn::IsNullMarker(std::string_view text) const { return !nullMarker.empty() && SameText(nullMarker, text); }

bool TPlanColumn::IsNumber() const {
  return binding == TValueBinding::Integer || binding == TValueBinding::Float ||
         binding == TValueBinding::LargeInteger || binding == TValueBinding::Number;
}

const std::string& TImportPlan::WriteSql() const {
  switch (writeMode) {
    case TWriteMode::Update: return sql.update;
    case TWriteMode::Upsert: return sql.upsert;
    case TWriteMode::Append:
    case TWriteMode::Replace: break;
  }
  // Append and Replace share the insert statement; Replace's clearing is a separate statement.
  return sql.insert;
}

std::vector<std::string> TImportPlan::ColumnNames() const {
  std::vector<std::string> names;
  for (const TPlanColumn& column : columns) names.push_back(column.name);
  return names;
}

bool TImportPlan::HasLargeObjects() const {
  return std::any_of(columns.begin(), columns.end(), [](const TPlanColumn& c) { return IsLobType(c.fieldType); });
}

std::vector<TTableColumn> TableColumnsOf(const TTableStruct& catalogue) {
  std::vector<TTableColumn> columns;
  for (const std::string& name : catalogue.DBFieldNames())
    columns.push_back({name, catalogue.FieldType(name), catalogue.DeclaredTypes().Value(name)});
  return columns;
}

TImportPlan MakeImportPlan(const TImportPlanSource& source) {
  const std::unique_ptr<TDBHelper> dialect = TSqlCreator::CreateDialect(source.dbType);
  TImportPlan plan;
  plan.dbType = source.dbType;
  plan.schema = source.schema;
  plan.table = source.table;
  plan.qualifiedTable = dialect->GetQualifiedName(source.schema, source.table);
  plan.writeMode = WriteModeOf(source.loadType);
  const bool keyed = plan.writeMode == TWriteMode::Update || plan.writeMode == TWriteMode::Upsert;
  // Key columns exist only for keyed modes with a non-empty key.
  if (keyed && !source.updateKey.empty()) plan.keyColumns.push_back(source.updateKey);
  // Only Update is rejected here; an Upsert whose key is not written still gets a plan.
  if (plan.writeMode == TWriteMode::Update && !Contains(source.fields, source.updateKey))
    throw Error("Update key \"" + source.updateKey + "\" is not one of the fields to write; nothing was written.");
  // Columns come before the SQL because BuildSql reads them from the plan.
  plan.columns = PlanColumns(source, *dialect);
  plan.sql = TSqlCreator::BuildSql(plan, *dialect);
  return plan;
}

}  // namespace pentra
