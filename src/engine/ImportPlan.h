#pragma once
// The import plan: everything a run decides once, before its first row, about writing into
// one destination table. For each written column its name, the reader's column that feeds
// it, how its value is bound (text, integer, number with the decimal mark the samples
// settled, date with its format looked up once, the NULL marker); the write mode, the key
// columns and the SQL texts. One pure function makes it from the session's destination
// records and the table as its catalogue describes it; once made it never changes. The row
// loop, the SQL builder and the writers read it and nothing else.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/FieldType.h"
#include "db/NameValueList.h"
#include "engine/WriteMode.h"
#include "values/DateFormatNames.h"
#include "values/DateFormatParser.h"
#include "values/NumberFormatParser.h"

namespace pentra {

// How a column's values reach the database.
enum class TValueBinding {
  Text,          // the text as it came
  Blob,          // the text's bytes as a binary value
  Integer,       // a whole number within 64 bits; a fraction fails the row
  Float,         // a floating-point number
  LargeInteger,  // a whole number within 64 bits, else a floating-point number
  Number,        // a number of no declared kind (a script without a catalogue): its plain text
  Boolean,       // a yes/no word or a number, stored 1 or 0
  Date,          // a date text read in the column's format, converted for the database
};

// One column of the destination table as its catalogue describes it.
struct TTableColumn {
  std::string name;
  TFieldType type = TFieldType::ftUnknown;
  std::string declaredType;  // the type text the table declares ("DATETIME"); may be empty
};

// What a plan is made from: the session's destination records and the table's catalogue.
struct TImportPlanSource {
  std::string dbType;  // the destination's database kind: it decides the dialect and the date texts
  std::string schema;
  std::string table;
  std::string loadType;  // the session's write mode as the page names it ("Append", ...)
  std::string updateKey;
  // The written fields in the order of the reader's columns, with the session's date format
  // ("auto detect" is settled by the samples) and NULL marker of each.
  std::vector<std::string> fields;
  TNameValueList dateFormats;
  TNameValueList nullMarkers;
  // The table's columns; empty when no catalogue was read (an SQL script without a database).
  std::vector<TTableColumn> tableColumns;
  // A script writer's choice: the date formats and the number fields are those the samples
  // show, not the session's.
  bool formatsFromSamples = false;
  // The fields the source typed as numbers (a script writer's source); when given they, not
  // the samples, decide the number fields of a table without a catalogue.
  std::vector<std::string> numericFields;
  // The source's first rows, one value per written field in field order; nothing when the
  // source was not sampled (then an "auto detect" format stays as it is named).
  std::optional<TSampleRows> samples;
};

// One written column.
struct TPlanColumn {
  std::string name;
  int sourceColumn = 0;    // the reader's column whose value it takes
  std::string paramName;   // the statement's parameter, without its ":"
  TFieldType fieldType = TFieldType::ftUnknown;  // ftUnknown for a field the catalogue lacks
  std::string declaredType;
  TValueBinding binding = TValueBinding::Text;
  std::string nullMarker;  // a text that stands for NULL, compared ignoring case; empty for none
  // Date columns: the format's name as resolved for the run, and its setting looked up once.
  std::string dateFormat;
  TDateFormatParser::TFormatSetting date;
  // Number columns: the decimal mark the samples settled, and the sample that settled it;
  // Unknown and empty when no sample shows one (the first value that does settles it).
  TDecimalMark decimalMark = TDecimalMark::Unknown;
  std::string decimalMarkSample;
  std::string valueExpression;  // what stands for the value in the statements

  bool IsNullMarker(std::string_view text) const;
  bool IsNumber() const;
};

// The statements of a run, for the dialect of the destination's kind.
struct TPlanSql {
  std::string insert;  // one row, for Append and Replace
  std::string update;  // one row by its key; empty when the key is not among the written fields
  std::string upsert;  // one row, inserted or replacing the row with the same key
  std::string clear;   // empties the table: Replace runs it before the first row
  std::string create;  // a table of the written columns with their declared types
};

struct TImportPlan {
  std::string dbType;
  std::string schema;
  std::string table;
  std::string qualifiedTable;  // as the statements name it
  TWriteMode writeMode = TWriteMode::Append;
  std::vector<std::string> keyColumns;  // Update and Upsert: the columns that find the row
  std::vector<TPlanColumn> columns;
  TPlanSql sql;

  // The row statement of the write mode.
  const std::string& WriteSql() const;
  int ColumnCount() const { return static_cast<int>(columns.size()); }
  const TPlanColumn& Column(int column) const { return columns[static_cast<size_t>(column)]; }
  std::vector<std::string> ColumnNames() const;
  bool HasLargeObjects() const;
};

class TTableStruct;

// The columns of a table structure filled from the catalogue, in table order.
std::vector<TTableColumn> TableColumnsOf(const TTableStruct& catalogue);

// The plan of a run. Throws when the write mode is Update and its key is not among the written
// fields (that statement would change every row), naming the key.
TImportPlan MakeImportPlan(const TImportPlanSource& source);

}  // namespace pentra
