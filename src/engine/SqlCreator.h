#pragma once
// The SQL builder: the statements of an import plan, and a run's values as the plan's
// columns take them: NULL markers, date texts converted in the column's format, number texts
// read by the column's decimal mark, yes/no words; for the database writer's bindings, and
// as literals for the SQL-script writer. The statements are made once, into the plan; what
// the values teach a run (the decimal mark of a column with no evidence yet, the day/month
// order the log named) stays with the run.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ImportPlan.h"
#include "values/DateFormatParser.h"
#include "values/NumberColumn.h"
#include "values/NumberFormatParser.h"

namespace pentra {

class TDBHelper;

class TSqlCreator {
public:
  // The dialect of a database kind. Throws for a kind this build does not write.
  static std::unique_ptr<TDBHelper> CreateDialect(std::string_view kind);
  // The statements of a plan whose table, write mode and columns are settled. The update
  // statement is empty when the key is not among the columns.
  static TPlanSql BuildSql(const TImportPlan& plan, const TDBHelper& dialect);

  TSqlCreator();
  ~TSqlCreator();

  // Starts a run of the plan (not owned; it outlives the run): the date parser of its kind,
  // each column's numbers with the decimal mark the plan settled.
  void Prepare(const TImportPlan& plan);
  const TImportPlan& Plan() const { return *plan_; }

  int FieldCount() const { return plan_->ColumnCount(); }
  const std::string& FieldName(int column) const { return plan_->Column(column).name; }
  const std::string& ParamName(int column) const { return plan_->Column(column).paramName; }

  // True when the column has a NULL marker and the text equals it, ignoring case.
  bool IsNullMarker(int column, std::string_view text) const { return plan_->Column(column).IsNullMarker(text); }
  // The text the database stores for a date of the column's date format.
  std::string ConvertDate(int column, std::string_view text);
  // The plain number text of a value ("-1234.56"), read by its own form and, where that
  // cannot tell, by the column's evidence (values/NumberColumn.h). Throws
  // UnconvertibleValue for a text that is no number of the column.
  std::string ConvertNumber(int column, std::string_view text);
  // A yes/no word or a number, true when not zero. Throws UnconvertibleValue otherwise.
  bool ConvertBoolean(int column, std::string_view text);
  // The first rows of a later source of an N To 1 set: their decimal marks join the
  // evidence of the run's number columns.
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

private:
  std::string ConvertedLiteral(int column, std::string_view value);
  std::string DateLiteral(int column, std::string working);
  std::string BooleanLiteral(int column, std::string_view value);
  std::string NumberLiteral(int column, std::string working);
  std::string TextLiteral(std::string working) const;

  const TImportPlan* plan_ = nullptr;
  std::unique_ptr<TDBHelper> dialect_;
  std::unique_ptr<TDateFormatParser> dateParser_;
  TNumberFormatParser numberParser_;
  bool keepUnconvertible_ = false;
  std::vector<TNumberColumn> numberColumns_;
  std::vector<bool> ambiguityLogged_;  // the column's first ambiguous number is in the log
};

}  // namespace pentra
