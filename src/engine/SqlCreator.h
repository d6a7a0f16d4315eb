#pragma once
// Turns a destination table structure into the SQL that writes one row: a parameterised
// statement for the database writers, and literals for the SQL-script writer. Decides per
// column whether a text means NULL and converts date and number texts.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/FieldType.h"
#include "engine/WriteMode.h"
#include "values/DateFormatParser.h"
#include "values/NumberColumn.h"
#include "values/NumberFormatParser.h"

namespace pentra {

class TDBHelper;
class TTableStruct;

enum class TFieldClass { Date, Number, Boolean, LargeObject, Other };

class TSqlCreator {
public:
  TSqlCreator();
  ~TSqlCreator();

  // Not owned. Creates the dialect object of the structure's database kind.
  void SetTableStruct(TTableStruct* tableStruct);
  const TDBHelper& Dialect() const { return *dialect_; }

  // Resolves what the rows of a run share: the write mode, parameter names, field classes,
  // date settings, number-format slots and value expressions. A writer calls it when it
  // starts; what follows works on what it resolved.
  void Prepare();
  TWriteMode WriteMode() const { return writeMode_; }
  // The statement of the write mode. "Update" needs its key among the write fields, else
  // the statement would change every row: that is refused.
  std::string GetWriteSql() const;
  // Raises when the write mode is "Update" and its key is not among the write fields.
  void CheckUpdateKey() const;
  std::string GetDeleteSql() const { return "delete from " + GetTableDesc(); }
  // The qualified table name.
  std::string GetTableDesc() const;

  // Column facts, after Prepare.
  int FieldCount() const { return static_cast<int>(fieldNames_.size()); }
  const std::string& FieldName(int column) const { return fieldNames_[static_cast<size_t>(column)]; }
  const std::string& ParamName(int column) const { return paramNames_[static_cast<size_t>(column)]; }
  TFieldType FieldType(int column) const { return fieldTypes_[static_cast<size_t>(column)]; }
  TFieldClass FieldClass(int column) const { return fieldClasses_[static_cast<size_t>(column)]; }
  bool HasLobFields() const;

  // True when the column has a NULL marker and the text equals it, ignoring case.
  bool IsNullMarker(int column, std::string_view text) const;
  // The text the database stores for a date of the column's date format.
  std::string ConvertDate(int column, std::string_view text);
  // The plain number text of a value ("-1234.56"), read by its own form and, where that
  // cannot tell, by the column's evidence (values/NumberColumn.h). Throws
  // UnconvertibleValue for a text that is no number of the column.
  std::string ConvertNumber(int column, std::string_view text);
  // A yes/no word or a number, true when not zero. Throws UnconvertibleValue otherwise.
  bool ConvertBoolean(int column, std::string_view text);
  // The source's first rows: the evidence of the number columns' decimal marks is taken
  // from them before the first row is written.
  void ReadSamples(const TSampleRows& samples);

  // A value that cannot be converted to its column's form (UnconvertibleValue) is stored as
  // it came instead of failing its row: SQLite's loose typing, chosen by the session.
  void SetKeepUnconvertibleValues(bool keep) { keepUnconvertible_ = keep; }
  bool KeepsUnconvertibleValues() const { return keepUnconvertible_; }

  // A statement cut at its parameter references, for the SQL-script writer: each part is
  // text, then the literal of its column (-1 after the last part). Text inside quoted names
  // and strings is never taken for a reference.
  struct TStatementPart {
    std::string text;
    int column = -1;
  };
  std::vector<TStatementPart> SplitAtParameters(std::string_view statement) const;
  // The SQL literal of a value of the column: null, a number, or a quoted string.
  std::string Literal(int column, std::string_view value);

  // The numeric-typed source fields a file writer knows of; they decide the number
  // fields when the structure has no field types.
  void SetNumericFieldNames(std::vector<std::string> names) { fileNumericFields_ = std::move(names); }

private:
  void BuildParamNames();
  void ClassifyFields();
  void ObserveSamples();
  std::string ValueExpression(int column) const;
  std::string DateExpression(int column) const;
  std::string UpdateSql() const;
  std::string InsertSql() const;
  std::string ConvertedLiteral(int column, std::string_view value);
  std::string DateLiteral(int column, std::string working);
  std::string BooleanLiteral(int column, std::string_view value);
  std::string NumberLiteral(int column, std::string working);
  std::string TextLiteral(std::string working) const;

  TTableStruct* struct_ = nullptr;
  std::unique_ptr<TDBHelper> dialect_;
  TWriteMode writeMode_ = TWriteMode::Append;
  TNumberFormatParser numberParser_;
  TSampleRows samples_;
  bool keepUnconvertible_ = false;
  std::vector<std::string> fieldNames_;
  std::vector<std::string> paramNames_;
  std::vector<TFieldType> fieldTypes_;
  std::vector<TFieldClass> fieldClasses_;
  std::vector<std::string> nullMarkers_;
  std::vector<std::string> dateFormats_;
  std::vector<TDateFormatParser::TFormatSetting> dateSettings_;
  std::vector<TNumberColumn> numberColumns_;
  std::vector<bool> ambiguityLogged_;  // the column's first ambiguous number is in the log
  std::vector<std::string> fileNumericFields_;
  std::vector<std::string> valueExpressions_;
};

}  // namespace pentra
