/*
 * Model of the Create Table window: rows of columns and indexes, filled from proposed fields or
 * from an existing table description, then edited, checked and turned back into a table
 * description. Check reports only the first problem it meets, in the order table name, columns,
 * indexes; an empty message means the form passed. Previewing and creating lend the description to
 * the creator for exactly one call, so the creator is never left pointing at a local. ChooseSchema
 * decides, from the dictionary, whether a schema list is shown and which schema it selects.
 */
#include "db/CreateTableForm.h"

#include <algorithm>

#include "app/TextUtils.h"
#include "db/DBDictionary.h"
#include "db/ParamNames.h"
#include "db/TableCreator.h"

namespace pentra {

namespace {

constexpr size_t kColumnSuffixLength = 4;

// Rows are shown counting from 1: row 0 gives " Row: 1".
std::string RowText(int row) { return " Row: " + std::to_string(row + 1); }

std::string DuplicateMessage(std::string_view what, std::string_view name, int first, int second) {
  return "Duplicate " + std::string(what) + " name \"" + std::string(name) + "\" at row " + std::to_string(first + 1) +
         " and row " + std::to_string(second + 1);
}

// The 0-based row before `row` whose trimmed name equals `name` (ignoring case), or -1.
template <typename Row>
int EarlierRowNamed(const std::vector<Row>& rows, int row, std::string_view name, std::string Row::*nameField) {
  // Only earlier rows are searched. The message then names the first occurrence and the current
  // row, and each clash is reported once.
  for (int earlier = 0; earlier < row; ++earlier)
    if (SameText(Trim(rows[static_cast<size_t>(earlier)].*nameField), name)) return earlier;
  return -1;
}

// Lends the creator a table description for the length of one build.
class TTableInfoBinding {
public:
  // The constructor sets the description and the destructor clears it, even when BuildSql or
  // Execute throws.
  TTableInfoBinding(TTableCreator& creator, TTableInfo& info) : creator_(creator) { creator_.SetTableInfo(&info); }
  ~TTableInfoBinding() { creator_.SetTableInfo(nullptr); }
  // Copying is deleted so that only one object ever clears the creator's pointer.
  TTableInfoBinding(const TTableInfoBinding&) = delete;
  TTableInfoBinding& operator=(const TTableInfoBinding&) = delete;

private:
  TTableCreator& creator_;
};

template <typename Row>
size_t InsertAfter(std::vector<Row>& rows, int selected) {
  // The new row goes after the selected one. With 3 rows, selected 1 inserts at 2, selected -1 (no
  // selection) inserts at 0, and selected 7 clamps to 3 and appends.
  const size_t position = std::min(static_cast<size_t>(std::max(selected + 1, 0)), rows.size());
  rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(position), Row{});
  return position;
}

template <typename Row>
bool DeleteSelected(std::vector<Row>& rows, int selected) {
  // No selection (-1) or an index past the end deletes nothing and returns false, so the caller
  // can show its message.
  if (selected < 0 || static_cast<size_t>(selected) >= rows.size()) return false;
  rows.erase(rows.begin() + selected);
  return true;
}

}  // namespace

TSchemaChoice ChooseSchema(TDBDictionary& dictionary) {
  TSchemaChoice choice;
  choice.Visible = dictionary.HasSchemas();
  // Without schemas, Names and Selected stay empty.
  if (!choice.Visible) return choice;
  choice.Names = dictionary.GetSchemaNames();
  // The current schema is preferred; the default is used only when there is no current one.
  choice.Selected = dictionary.CurrentSchema().empty() ? dictionary.GetDefaultSchema() : dictionary.CurrentSchema();
  return choice;
}

TCreateTableForm::TCreateTableForm(TTableCreator& creator) : creator_(creator) {}

std::vector<std::string> TCreateTableForm::FieldTypeModes() const {
  // The auto-detect mode always comes first, followed by the creator's own modes.
  std::vector<std::string> modes{std::string(kAutoDetectMode)};
  modes.insert(modes.end(), creator_.TypeModes().begin(), creator_.TypeModes().end());
  return modes;
}

void TCreateTableForm::SetFieldTypeMode(std::string_view mode) {
  mode_ = mode;
  const bool autoDetect = mode == kAutoDetectMode;
  for (TColumnRow& row : Columns) {
    // A fixed mode overwrites every row's type. Switching back to auto-detect restores each
    // detected type, and rows without one, such as inserted rows, keep what they have.
    if (!autoDetect)
      row.DataType = mode_;
    else if (!row.DetectedType.empty())
      row.DataType = row.DetectedType;
  }
}

void TCreateTableForm::FillColumns(const TNameValueList& fields) {
  Columns.clear();
  Indexes.clear();
  std::vector<std::string> used;
  for (const TNameValue& field : fields) {
    // Names are normalised first, then made unique ignoring case: NextUniqueName is applied until
    // no earlier column holds the name, within the creator's maximum field-name length.
    std::string name = creator_.NormalizeFieldName(field.name);
    const auto taken = [&] {
      return std::any_of(used.begin(), used.end(), [&](const std::string& other) { return SameText(other, name); });
    };
    while (taken()) name = NextUniqueName(name, creator_.GetMaxFieldNameLength(), kColumnSuffixLength);
    used.push_back(name);
    const std::string type = field.value.empty() ? creator_.DefaultType() : field.value;
    // The type is given twice, so the starting type is also the one that auto-detect restores
    // later.
    Columns.push_back(TColumnRow{name, type, "", false, false, false, type});
  }
  mode_ = kAutoDetectMode;
}

void TCreateTableForm::FillFromTableInfo(const TTableInfo& info) {
  Schema = info.Schema;
  TableName = info.TableName;
  Columns.clear();
  for (const std::string& name : info.FieldNames) {
    // A column whose declared type is empty falls back to the creator's default.
    const std::string declared = info.FieldTypes.Value(name);
    const std::string type = declared.empty() ? creator_.DefaultType() : declared;
    Columns.push_back(TColumnRow{name, type, info.DefaultValues.Value(name), FlagValue(info.NotNulls.Value(name)),
                                 FlagValue(info.PrimaryKeys.Value(name)), FlagValue(info.AutoIncrements.Value(name)),
                                 type});
  }
  Indexes.clear();
  for (const TNameValue& index : info.IndexColumns) {
    std::vector<std::string> columns = Split(index.value, ',');
    // Each listed column name is converted by the creator and the list is rejoined with plain
    // commas.
    for (std::string& column : columns) column = creator_.ConvertName(column);
    Indexes.push_back(TIndexRow{index.name, Join(columns, ","), info.IndexTypes.Value(index.name)});
  }
  mode_ = kAutoDetectMode;
}

void TCreateTableForm::SetNotNull(size_t row, bool value) {
  TColumnRow& column = Columns.at(row);
  column.NotNull = value;
  // Clearing NOT NULL also clears the primary-key and auto-increment flags; setting it leaves both
  // as they are.
  if (!value) column.PrimaryKey = column.AutoIncrement = false;
}

size_t TCreateTableForm::InsertColumn(int selected) { return InsertAfter(Columns, selected); }

size_t TCreateTableForm::InsertIndex(int selected) { return InsertAfter(Indexes, selected); }

std::string TCreateTableForm::DeleteColumn(int selected) {
  return DeleteSelected(Columns, selected) ? "" : "Please select the COLUMN you want to delete.";
}

std::string TCreateTableForm::DeleteIndex(int selected) {
  return DeleteSelected(Indexes, selected) ? "" : "Please select the INDEX you want to delete.";
}

TFormProblem TCreateTableForm::Check() {
  using TPlace = TFormProblem::TPlace;
  const std::string tableName = Trim(TableName);
  if (tableName.empty()) return {"Please input Table Name", TPlace::TableName};
  if (std::string message = creator_.CheckTableName(tableName); !message.empty())
    return {std::move(message), TPlace::TableName};
  if (Columns.empty()) return {"No Field, Please add", TPlace::Columns};
  if (TFormProblem problem = CheckColumns(); !problem.Message.empty()) return problem;
  return CheckIndexes();
}

// Not const: a primary key on a LOB type is switched off as it is reported, so the next Check
// passes that row.
TFormProblem TCreateTableForm::CheckColumns() {
  const auto problem = [](std::string message, int row) {
    return TFormProblem{std::move(message), TFormProblem::TPlace::Columns, row};
  };
  for (int n = 0; n < static_cast<int>(Columns.size()); ++n) {
    TColumnRow& row = Columns[static_cast<size_t>(n)];
    const std::string name = Trim(row.FieldName);
    const std::string type = Trim(row.DataType);
    // Name, name rules, type, primary key and duplicates are checked in that order, and the first
    // failing row stops the loop.
    if (name.empty()) return problem("Please input Field Name," + RowText(n), n);
    if (const std::string message = creator_.CheckFieldName(name); !message.empty())
      return problem(message + RowText(n), n);
    if (type.empty()) return problem("Please select Data Type," + RowText(n), n);
    if (row.PrimaryKey && creator_.IsLobType(type)) {
      row.PrimaryKey = false;
      return problem("can not set primary key to data type " + type, n);
    }
    // Trimmed names compare ignoring case. With "id" in rows 0 and 2, the message is "Duplicate
    // column name "id" at row 1 and row 3", placed at row 2.
    if (const int m = EarlierRowNamed(Columns, n, name, &TColumnRow::FieldName); m >= 0)
      return problem(DuplicateMessage("column", name, m, n), n);
  }
  return {};
}

TFormProblem TCreateTableForm::CheckIndexes() const {
  const auto problem = [](std::string message, int row) {
    return TFormProblem{std::move(message), TFormProblem::TPlace::Indexes, row};
  };
  for (int n = 0; n < static_cast<int>(Indexes.size()); ++n) {
    const TIndexRow& row = Indexes[static_cast<size_t>(n)];
    const std::string name = Trim(row.IndexName);
    if (name.empty()) return problem("Please input Index Name," + RowText(n), n);
    if (const std::string message = creator_.CheckIndexName(name); !message.empty())
      return problem(message + RowText(n), n);
    // An index only needs some column text here; the names it lists are not matched against the
    // columns.
    if (Trim(row.Columns).empty()) return problem("Please input Columns," + RowText(n), n);
    if (const int m = EarlierRowNamed(Indexes, n, name, &TIndexRow::IndexName); m >= 0)
      return problem(DuplicateMessage("index", name, m, n), n);
  }
  return {};
}

TTableInfo TCreateTableForm::ReadTableInfo() const {
  TTableInfo info;
  info.Schema = Schema;
  info.TableName = Trim(TableName);
  for (const TColumnRow& row : Columns) {
    // Values are trimmed here, so padding typed into the grid never reaches the SQL.
    const std::string name = Trim(row.FieldName);
    info.FieldNames.push_back(name);
    info.FieldTypes.SetValue(name, Trim(row.DataType));
    info.NotNulls.SetValue(name, FlagText(row.NotNull));
    info.PrimaryKeys.SetValue(name, FlagText(row.PrimaryKey));
    info.AutoIncrements.SetValue(name, FlagText(row.AutoIncrement));
    info.DefaultValues.SetValue(name, Trim(row.DefaultValue));
  }
  for (const TIndexRow& row : Indexes) {
    const std::string name = Trim(row.IndexName);
    info.IndexColumns.SetValue(name, Trim(row.Columns));
    // Any index type other than unique is written as non-unique.
    info.IndexTypes.SetValue(name, row.IndexType == kUniqueIndex ? kUniqueIndex : kNonUniqueIndex);
  }
  return info;
}

std::string TCreateTableForm::PreviewSql() {
  TTableInfo info = ReadTableInfo();
  // The binding lives until return, so GetSqlText still reads the SQL built from this description.
  const TTableInfoBinding binding(creator_, info);
  creator_.BuildSql();
  return creator_.GetSqlText();
}

std::string TCreateTableForm::CreateTable() {
  TTableInfo info = ReadTableInfo();
  const TTableInfoBinding binding(creator_, info);
  // Execute works from the bound description; the SQL it ran is returned for display.
  creator_.Execute();
  return creator_.GetSqlText();
}

}  // namespace pentra
