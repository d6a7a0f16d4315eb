/*
 * Builds an import plan's statements from its columns and dialect, and after Prepare turns a run's
 * values into converted texts or SQL literals. Prepare must come first: it sets the plan pointer,
 * the dialect, the date parser, and one number column per plan column that every conversion
 * indexes by column. Literal dispatches by the column's binding to the date, boolean, number or
 * text path. SplitAtParameters lets the script writer place those literals by position.
 */
#include "engine/SqlCreator.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "app/Error.h"
#include "app/Log.h"
#include "app/RttiUtil.h"
#include "app/TextUtils.h"
#include "db/SqliteDBHelper.h"
#include "db/TableStruct.h"
#include "values/DateFormatParser.h"
#include "values/UnconvertibleValue.h"
#include "values/ValueTests.h"
#include "values/ValueText.h"

namespace pentra {

namespace {

// What may follow the ":" of a parameter reference (names are made of these bytes).
bool IsParamNameByte(char c) {
  // Bytes from 0x80 up are taken whole, so a name in a multi-byte encoding is not cut short.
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

std::unique_ptr<TDBHelper> TSqlCreator::CreateDialect(std::string_view kind) {
  // Only kinds whose provider prefix is Sqlite get a dialect; every other kind throws.
  if (TRttiUtil::ProviderPrefix(kind) == "Sqlite") return std::make_unique<TSqliteDBHelper>();
  throw Error("Can not find class type: " + TRttiUtil::QualifiedClassName(kind, "DBHelper"));
}

TPlanSql TSqlCreator::BuildSql(const TImportPlan& plan, const TDBHelper& dialect) {
  const std::vector<std::string> names = plan.ColumnNames();
  std::vector<std::string> values;
  for (const TPlanColumn& column : plan.columns) values.push_back(column.valueExpression);
  TPlanSql sql;
  sql.insert = "insert into " + plan.qualifiedTable + " (" + dialect.QuotedNameList(names) + ") " + "\r\n" +
               "  values (" + Join(values, ",") + ") ";
  // Only the first key column is used; with none, no column matches, and the update statement
  // stays empty.
  const std::string key = plan.keyColumns.empty() ? std::string() : plan.keyColumns.front();
  std::string assignments;
  std::string where;
  for (const TPlanColumn& column : plan.columns) {
    const std::string assignment = dialect.QuoteName(column.name) + "=" + column.valueExpression;
    // E.g. columns id and name, key id, and expressions :id and :name give an update setting only
    // name, with the where clause on id=:id; the key's own assignment never enters the set list.
    if (SameText(column.name, key)) {
      where = "where " + assignment + " ";
    } else {
      assignments += assignment + ",";
    }
  }
  // Drops the comma after the last assignment.
  if (!assignments.empty()) assignments.pop_back();
  if (!where.empty()) sql.update = "update " + plan.qualifiedTable + " set " + assignments + "\r\n" + where;
  sql.upsert = dialect.BuildUpsertSql(plan.schema, plan.table, key, names, values);
  sql.clear = "delete from " + plan.qualifiedTable;
  std::vector<std::string> definitions;
  for (const TPlanColumn& column : plan.columns)
    definitions.push_back(Trim(dialect.QuoteName(column.name) + " " + column.declaredType));
  sql.create = "create table " + plan.qualifiedTable + " (" + Join(definitions, ", ") + ")";
  return sql;
}

TSqlCreator::TSqlCreator() = default;
TSqlCreator::~TSqlCreator() = default;

void TSqlCreator::Prepare(const TImportPlan& plan) {
  plan_ = &plan;
  dialect_ = CreateDialect(plan.dbType);
  dateParser_ = NewDateParser(plan.dbType);
  numberColumns_.clear();
  for (const TPlanColumn& column : plan.columns) {
    TNumberColumn& numbers = numberColumns_.emplace_back(numberParser_);
    // A column whose decimal mark the plan settled starts with its sample as evidence; the others
    // learn only from values.
    if (column.decimalMark != TDecimalMark::Unknown) numbers.Observe(column.decimalMarkSample);
  }
  // Reset for each run, so each column logs its first ambiguous number once.
  ambiguityLogged_.assign(plan.columns.size(), false);
}

std::string TSqlCreator::ConvertDate(int column, std::string_view text) {
  return dateParser_->ConvertValue(text, plan_->Column(column).date);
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
    // If the number text does not parse, value stays 0 and the result is false.
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value != 0;
  } catch (const UnconvertibleValue&) {
    // Rethrown with a message naming both accepted forms.
    throw UnconvertibleValue(TrimView(text), "a yes/no word or a number");
  }
}

void TSqlCreator::ReadSamples(const TSampleRows& samples) {
  for (size_t column = 0; column < numberColumns_.size(); ++column) {
    for (const auto& row : samples)
      if (column < row.size()) numberColumns_[column].Observe(row[column]);
  }
}

std::vector<TSqlCreator::TStatementPart> TSqlCreator::SplitAtParameters(std::string_view statement) const {
  std::vector<TStatementPart> parts(1);
  for (size_t i = 0; i < statement.size();) {
    const char c = statement[i];
    if (c == '[' || c == '\'' || c == '"') {  // a quoted name or string, copied whole
      const size_t close = statement.find(c == '[' ? ']' : c, i + 1);
      // An unterminated quote copies the rest of the statement as text.
      const size_t end = close == std::string_view::npos ? statement.size() : close + 1;
      parts.back().text.append(statement.substr(i, end - i));
      i = end;
      continue;
    }
    size_t end = i + 1;
    while (c == ':' && end < statement.size() && IsParamNameByte(statement[end])) ++end;
    const std::string_view name = statement.substr(i + 1, end - i - 1);
    const auto& columns = plan_->columns;
    // Only a ':' followed by name bytes is looked up; any other character, or a name no column
    // has, is copied as text. E.g. "values (:a,:b)" gives "values (" with column 0, "," with
    // column 1, then ")" with -1.
    const auto found = c == ':' ? std::find_if(columns.begin(), columns.end(),
                                               [&](const TPlanColumn& column) { return column.paramName == name; })
                                : columns.end();
    if (found == columns.end()) {
      parts.back().text.append(statement.substr(i, end - i));
    } else {
      parts.back().column = static_cast<int>(found - columns.begin());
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
    // Without keeping, the error is given the column's name; with keeping, the trimmed text goes
    // in as a quoted string.
    if (!keepUnconvertible_) throw e.InColumn(FieldName(column));
    return TextLiteral(Trim(std::string(value)));
  }
}

std::string TSqlCreator::ConvertedLiteral(int column, std::string_view value) {
  const TPlanColumn& planned = plan_->Column(column);
  // A NULL marker becomes the word null, which TextLiteral writes as the NULL keyword.
  std::string working = planned.IsNullMarker(value) ? std::string("null") : std::string(value);
  if (planned.binding == TValueBinding::Date) return DateLiteral(column, std::move(working));
  if (planned.binding == TValueBinding::Boolean) return BooleanLiteral(column, working);
  if (planned.IsNumber()) return NumberLiteral(column, std::move(working));
  return TextLiteral(std::move(working));
}

// SQLite's value expression of a date is the plain parameter reference, so the literal
// stands where the parameter does.
std::string TSqlCreator::DateLiteral(int column, std::string working) {
  working = dialect_->QuoteStringLiteral(Unescape(std::move(working), true));
  const std::string t = ToLowerAscii(Trim(working));
  if (IsEmptyDate(t)) return "null";
  // The dialect's date keyword is returned unquoted and in lower case.
  if (t == ToLowerAscii(dialect_->GetDateKeyword())) return t;
  return Concat("'", ConvertDate(column, working), "'");
}

std::string TSqlCreator::BooleanLiteral(int column, std::string_view value) {
  if (IsNullWord(value) || IsEmptyBooleanText(TrimView(value))) return "null";
  const bool yes = ConvertBoolean(column, value);
  // Postgres kinds take True/False; all others take 1/0.
  if (ContainsText(plan_->dbType, "postgres")) return yes ? "True" : "False";
  return yes ? "1" : "0";
}

std::string TSqlCreator::NumberLiteral(int column, std::string working) {
  working = Unescape(std::move(working), true);
  if (IsEmptyNumberText(working)) return "null";
  // Numbers are written unquoted, in the plain form ConvertNumber gives.
  return ConvertNumber(column, working);
}

std::string TSqlCreator::TextLiteral(std::string working) const {
  // Only the exact lower-case text null becomes the keyword; line breaks stay inside the quoted
  // string.
  if (working == "null") return working;
  return Concat("'", dialect_->QuoteStringLiteral(Unescape(std::move(working), false)), "'");
}

}  // namespace pentra
