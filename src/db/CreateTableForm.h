#pragma once
// The rules of the "Create Table" dialog on plain grid rows: filling the grids from a
// proposal or from a table description, the field-type mode, the editing steps, the OK
// check, and reading the grids into the table description the creator builds from. The
// window shows the rows and calls these; nothing here is visual.
#include <string>
#include <string_view>
#include <vector>

#include "db/NameValueList.h"
#include "db/TableInfo.h"

namespace pentra {

class TDBDictionary;
class TTableCreator;

inline constexpr std::string_view kAutoDetectMode = "Auto Detect";
inline constexpr std::string_view kUniqueIndex = "UNIQUE";
inline constexpr std::string_view kNonUniqueIndex = "NON_UNIQUE";
inline constexpr std::string_view kTableCreatedMessage = "Table created.";

struct TColumnRow {
  std::string FieldName;
  std::string DataType;
  std::string DefaultValue;
  bool NotNull = false;
  bool PrimaryKey = false;
  bool AutoIncrement = false;
  // The type "Auto Detect" puts back; empty for a row the user inserted.
  std::string DetectedType;
};

struct TIndexRow {
  std::string IndexName;
  std::string Columns;  // column names separated by ","
  std::string IndexType = std::string(kNonUniqueIndex);
};

// The first problem the OK check found; no message when the form is accepted.
struct TFormProblem {
  enum class TPlace { None, TableName, Columns, Indexes };
  std::string Message;
  TPlace Place = TPlace::None;
  int Row = -1;  // 0-based row of the grid that Place names
};

// The schema box: shown only for databases with schemas, listing them with the
// dictionary's current schema (or else its default schema) selected.
struct TSchemaChoice {
  bool Visible = false;
  std::vector<std::string> Names;
  std::string Selected;
};
TSchemaChoice ChooseSchema(TDBDictionary& dictionary);

class TCreateTableForm {
public:
  // The creator is not owned; it gives the name rules, the types and runs the statements.
  explicit TCreateTableForm(TTableCreator& creator);
  TCreateTableForm(const TCreateTableForm&) = delete;
  TCreateTableForm& operator=(const TCreateTableForm&) = delete;

  TTableCreator& Creator() const { return creator_; }

  std::string Schema;
  std::string TableName;
  std::vector<TColumnRow> Columns;
  std::vector<TIndexRow> Indexes;

  // "Auto Detect", then the creator's type modes.
  std::vector<std::string> FieldTypeModes() const;
  const std::string& FieldTypeMode() const { return mode_; }
  // A mode other than "Auto Detect" becomes the type of every row; "Auto Detect" puts
  // back each row's detected type.
  void SetFieldTypeMode(std::string_view mode);

  // One row per name=type entry: the name normalised and made unique, the type or the
  // default type; the index grid is emptied and the mode is "Auto Detect".
  void FillColumns(const TNameValueList& fields);
  // The rows and indexes of an existing table, names as the table has them.
  void FillFromTableInfo(const TTableInfo& info);

  // Unticking "Not Null" also unticks "Primary Key" and "Auto Increment".
  void SetNotNull(size_t row, bool value);
  // Insert an empty row after the selected one (-1 for none: at the top); return its row.
  size_t InsertColumn(int selected);
  size_t InsertIndex(int selected);
  // Delete the selected row; with none selected (-1) return the message to show.
  std::string DeleteColumn(int selected);
  std::string DeleteIndex(int selected);

  // The OK check, stopping at the first problem. A "Primary Key" refused for a large-object
  // type is unticked.
  TFormProblem Check();
  TTableInfo ReadTableInfo() const;
  // The SQL that OK would run ("View SQL").
  std::string PreviewSql();
  // OK after the check: creates the table and its indexes and returns the SQL text that
  // ran. The engine's error propagates; the dialog then stays open.
  std::string CreateTable();

private:
  TFormProblem CheckColumns();
  TFormProblem CheckIndexes() const;

  TTableCreator& creator_;
  std::string mode_ = std::string(kAutoDetectMode);
};

}  // namespace pentra
