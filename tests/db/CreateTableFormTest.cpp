/*
 * Tests the create-table form model. The model holds a table name, a grid of column rows and a
 * grid of index rows, and turns them into table info, preview SQL and an executed create statement
 * through a TSqliteTableCreator. FillOrders gives a valid starting form, and each Check case
 * changes one thing in it to show which problem is reported first, in which grid and at which
 * zero-based row. The database tests give the creator a TUniSqlExecutor before CreateTable, so
 * statements reach a temporary SQLite file. A real dictionary reads that file back for
 * FillFromTableInfo and ChooseSchema.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ErrorOf.h"
#include "TempDatabase.h"
#include "db/CreateTableForm.h"
#include "db/SqliteDBDictionary.h"
#include "db/SqliteTableCreator.h"
#include "db/UniSqlExecutor.h"

namespace pentra {
namespace {

using Names = std::vector<std::string>;
using TPlace = TFormProblem::TPlace;

// Flattens the column grid into its field names in row order, so a whole grid can be compared in
// one expectation; ColumnTypes below does the same for data types.
Names ColumnNames(const TCreateTableForm& form) {
  Names names;
  for (const TColumnRow& row : form.Columns) names.push_back(row.FieldName);
  return names;
}

Names ColumnTypes(const TCreateTableForm& form) {
  Names types;
  for (const TColumnRow& row : form.Columns) types.push_back(row.DataType);
  return types;
}

// The orders table of the creator's example, as a user fills the dialog.
void FillOrders(TCreateTableForm& form) {
  // The blanks around the table name, the field name, the default value and the index column are
  // left in on purpose: ReadTableInfo and PreviewSql later give orders, name, x and created, which
  // shows that trimming happens when the form is read, not when it is filled.
  form.TableName = " orders ";
  // Only the id row has both its fourth and fifth flags set, and the preview below gives it not
  // null and the single pk_orders constraint.
  form.Columns = {
      {"id", "INTEGER", "", true, true, false, "INTEGER"},
      {" name ", "NVARCHAR(255)", " x ", false, false, false, "NVARCHAR(255)"},
      {"created", "DATETIME", "", false, false, false, "DATETIME"},
  };
  // The index type is spelled NON_UNIQUE, the same text the index type list uses.
  form.Indexes = {{"ix_created", " created ", "NON_UNIQUE"}};
}

TEST(CreateTableForm, FillColumnsNormalisesAndDeduplicatesNames) {
  TSqliteTableCreator creator;
  TCreateTableForm form(creator);
  form.Indexes = {{"left", "over", "UNIQUE"}};
  form.SetFieldTypeMode("clob");
  // Filling replaces the grid: the earlier index row is dropped and the clob mode falls back to
  // Auto Detect, so every filled row keeps its own type.
  form.FillColumns({{"Orders.Order.Id", "integer"},
                    {"Order Id", "varchar(255)"},
                    {"Name", ""},
                    {"name", "text"},
                    {"Order-Id", "double"}});
  // Names are cleaned and then made unique ignoring case. Orders.Order.Id gives Order_Id; Order Id
  // also gives Order_Id, which is taken, so it becomes Order_Id_001; name clashes with Name and
  // becomes name_001; Order-Id gives Order_Id, tries Order_Id_001, which is also taken, and ends
  // as Order_Id_001_001.
  EXPECT_EQ(ColumnNames(form), (Names{"Order_Id", "Order_Id_001", "Name", "name_001", "Order_Id_001_001"}));
  // Only the empty source type is replaced, by VARCHAR(255); every other type is kept exactly as
  // given, lower case included.
  EXPECT_EQ(ColumnTypes(form), (Names{"integer", "varchar(255)", "VARCHAR(255)", "text", "double"}));
  EXPECT_EQ(form.FieldTypeMode(), "Auto Detect");
  EXPECT_TRUE(form.Indexes.empty());
  for (const TColumnRow& row : form.Columns) {
    EXPECT_TRUE(row.DefaultValue.empty());
    EXPECT_FALSE(row.NotNull || row.PrimaryKey || row.AutoIncrement);
  }
}

TEST(CreateTableForm, FieldTypeModeSetsAndRestoresTypes) {
  TSqliteTableCreator creator;
  TCreateTableForm form(creator);
  EXPECT_EQ(form.FieldTypeModes(), (Names{"Auto Detect", "varchar(255)", "clob"}));
  form.FillColumns({{"a", "integer"}, {"b", "datetime"}});
  // Inserting after row 1 puts the new, still unnamed row at index 2, after a and b.
  form.InsertColumn(1);
  form.Columns[2].FieldName = "c";
  form.Columns[2].DataType = "REAL";
  // The clob mode overwrites every row, including the one the user inserted.
  form.SetFieldTypeMode("clob");
  EXPECT_EQ(ColumnTypes(form), (Names{"clob", "clob", "clob"}));
  // A row the user inserted has no detected type: it keeps what the mode gave it.
  form.SetFieldTypeMode("Auto Detect");
  EXPECT_EQ(ColumnTypes(form), (Names{"integer", "datetime", "clob"}));
}

TEST(CreateTableForm, EditingRows) {
  TSqliteTableCreator creator;
  TCreateTableForm form(creator);
  EXPECT_EQ(form.InsertColumn(-1), 0u);  // an empty grid gets its row at the top
  form.Columns[0].FieldName = "a";
  EXPECT_EQ(form.InsertColumn(0), 1u);
  form.Columns[1].FieldName = "b";
  EXPECT_EQ(form.InsertColumn(0), 1u);  // after the selected row
  EXPECT_EQ(ColumnNames(form), (Names{"a", "", "b"}));
  // Row -1 means nothing is selected; the delete methods return a message instead of raising, and
  // an empty string means the row was removed.
  EXPECT_EQ(form.DeleteColumn(-1), "Please select the COLUMN you want to delete.");
  EXPECT_EQ(form.DeleteColumn(1), "");
  EXPECT_EQ(ColumnNames(form), (Names{"a", "b"}));

  form.Columns[0].NotNull = form.Columns[0].PrimaryKey = form.Columns[0].AutoIncrement = true;
  // Ticking Not Null again leaves the key ticks as they were.
  form.SetNotNull(0, true);
  EXPECT_TRUE(form.Columns[0].PrimaryKey && form.Columns[0].AutoIncrement);
  // Unticking Not Null also clears Primary Key and AutoIncrement, so a key is never left on a
  // nullable column.
  form.SetNotNull(0, false);
  EXPECT_FALSE(form.Columns[0].NotNull || form.Columns[0].PrimaryKey || form.Columns[0].AutoIncrement);

  // A new index row goes at the top of an empty grid and starts as NON_UNIQUE.
  EXPECT_EQ(form.InsertIndex(-1), 0u);
  EXPECT_EQ(form.Indexes[0].IndexType, "NON_UNIQUE");
  EXPECT_EQ(form.DeleteIndex(-1), "Please select the INDEX you want to delete.");
  // A row past the end of the grid gets the same message as no selection at all.
  EXPECT_EQ(form.DeleteIndex(5), "Please select the INDEX you want to delete.");
  EXPECT_EQ(form.DeleteIndex(0), "");
  EXPECT_TRUE(form.Indexes.empty());
}

// The row field is zero-based while messages count from one, so Row: 2 is row 1. A duplicate is
// reported at its later row: ID at index 2 clashes with id at index 0, and IX_created clashes with
// ix_created ignoring case. The large-object message repeats the type trimmed.
TEST(CreateTableForm, OkCheckStopsAtTheFirstProblem) {
  const struct {
    const char* what;
    std::function<void(TCreateTableForm&)> change;
    std::string message;
    TPlace place;
    int row;
  } cases[] = {
      {"accepted", [](TCreateTableForm&) {}, "", TPlace::None, -1},
      {"blank table name", [](auto& f) { f.TableName = "  "; }, "Please input Table Name", TPlace::TableName, -1},
      {"typed name with blanks and parentheses", [](auto& f) { f.TableName = "Order Lines (2021)"; },
       "Table Name can not contain char \" ( )    \".", TPlace::TableName, -1},
      {"no columns", [](auto& f) { f.Columns.clear(); }, "No Field, Please add", TPlace::Columns, -1},
      {"empty field name", [](auto& f) { f.Columns[1].FieldName = " "; }, "Please input Field Name, Row: 2",
       TPlace::Columns, 1},
      {"field name with separators", [](auto& f) { f.Columns[1].FieldName = "a.b-c"; },
       "Field Name can not contain char \" . -  \". Row: 2", TPlace::Columns, 1},
      {"empty type", [](auto& f) { f.Columns[0].DataType = ""; }, "Please select Data Type, Row: 1",
       TPlace::Columns, 0},
      {"key on a large-object type", [](auto& f) { f.Columns[2] = {"note", " text ", "", true, true, false, ""}; },
       "can not set primary key to data type text", TPlace::Columns, 2},
      {"duplicate column ignoring case", [](auto& f) { f.Columns[2].FieldName = "ID"; },
       "Duplicate column name \"ID\" at row 1 and row 3", TPlace::Columns, 2},
      {"empty index name", [](auto& f) { f.Indexes[0].IndexName = ""; }, "Please input Index Name, Row: 1",
       TPlace::Indexes, 0},
      {"index name with a blank", [](auto& f) { f.Indexes[0].IndexName = "ix a"; },
       "Index Name can not contain char \"    \". Row: 1", TPlace::Indexes, 0},
      {"index without columns", [](auto& f) { f.Indexes[0].Columns = " "; }, "Please input Columns, Row: 1",
       TPlace::Indexes, 0},
      {"duplicate index", [](auto& f) { f.Indexes.push_back({"IX_created", "name"}); },
       "Duplicate index name \"IX_created\" at row 1 and row 2", TPlace::Indexes, 1},
      {"columns are checked before indexes",
       [](auto& f) {
         // Both grids now have a problem; the column problem is the one reported.
         f.Indexes[0].IndexName = "";
         f.Columns[1].DataType = "";
       },
       "Please select Data Type, Row: 2", TPlace::Columns, 1},
  };
  TSqliteTableCreator creator;
  for (const auto& c : cases) {
    // A new form for each case keeps one case's change out of the next; only the creator is
    // shared.
    TCreateTableForm form(creator);
    FillOrders(form);
    c.change(form);
    // Check returns the first problem it finds; an accepted form gives an empty message,
    // TPlace::None and row -1.
    const TFormProblem problem = form.Check();
    EXPECT_EQ(problem.Message, c.message) << c.what;
    EXPECT_EQ(problem.Place, c.place) << c.what;
    EXPECT_EQ(problem.Row, c.row) << c.what;
  }
}

TEST(CreateTableForm, RefusedKeyIsUnticked) {
  TSqliteTableCreator creator;
  TCreateTableForm form(creator);
  FillOrders(form);
  form.Columns[2] = {"note", "TEXT", "", true, true, false, ""};
  // The message repeats the type as the user typed it, here upper case.
  EXPECT_EQ(form.Check().Message, "can not set primary key to data type TEXT");
  // Check has a side effect: it unticks the primary key it refused.
  EXPECT_FALSE(form.Columns[2].PrimaryKey);
  // With the tick gone, the same form now passes.
  EXPECT_EQ(form.Check().Message, "");
}

TEST(CreateTableForm, ReadTableInfoAndPreviewGiveTheExampleStatement) {
  TSqliteTableCreator creator;
  TCreateTableForm form(creator);
  FillOrders(form);
  form.Indexes.push_back({" ux_name ", "name", "unique"});  // only "UNIQUE" as the list shows it is unique
  const TTableInfo info = form.ReadTableInfo();
  EXPECT_EQ(info.TableName, "orders");
  EXPECT_EQ(info.FieldNames, (Names{"id", "name", "created"}));
  EXPECT_EQ(info.DefaultValues.Value("name"), "x");
  // Flags in TTableInfo are strings: -1 for set and 0 for not set.
  EXPECT_EQ(info.PrimaryKeys.Value("id"), "-1");
  EXPECT_EQ(info.PrimaryKeys.Value("name"), "0");
  EXPECT_EQ(info.IndexColumns.Value("ix_created"), "created");
  // Only the exact text UNIQUE counts as unique, so the lower-case unique is read as NON_UNIQUE.
  EXPECT_EQ(info.IndexTypes.Value("ux_name"), "NON_UNIQUE");

  // Removing ux_name leaves only ix_created in the preview.
  form.Indexes.pop_back();
  const std::string sql = form.PreviewSql();
  // Lines end in CRLF. The key column gets not null and a pk_ constraint named after the table,
  // and the index name is the row's name, an underscore and the table name.
  EXPECT_EQ(sql,
            "create table [orders] (\r\n"
            "[id] INTEGER not null ,\r\n"
            "[name] NVARCHAR(255) DEFAULT 'x' ,\r\n"
            "[created] DATETIME,\r\n"
            "CONSTRAINT pk_orders PRIMARY KEY([id])\r\n"
            ")\r\n"
            "create index ix_created_orders on [orders] ([created])\r\n");
  EXPECT_EQ(form.PreviewSql(), sql);  // the preview leaves the form as it was

  // A "Not Null" ticked on a column that is no key is kept.
  form.Columns[2].NotNull = true;
  // A Not Null ticked on a column that is no key still reaches the statement.
  EXPECT_NE(form.PreviewSql().find("[created] DATETIME not null ,"), std::string::npos);
}

TEST(CreateTableForm, CreatesTheTableAndKeepsItWhenAnIndexFails) {
  test::TTempDatabase db;
  TUniSqlExecutor executor(db.Connection());
  TSqliteTableCreator creator;
  creator.SetExecutor(&executor);
  TCreateTableForm form(creator);
  FillOrders(form);
  // CreateTable returns the SQL it ran, which is the same text the preview gives.
  EXPECT_EQ(form.CreateTable(), form.PreviewSql());
  TSqliteDBDictionary dictionary(db.Connection());
  EXPECT_EQ(dictionary.GetTableNames(""), (Names{"orders"}));
  // A second create raises the project error with the engine's message rather than returning.
  EXPECT_EQ(test::ErrorOf([&] { form.CreateTable(); }), "table [orders] already exists");

  form.TableName = "lines";
  form.Indexes = {{"ix_missing", "missing"}};
  // The index statement fails after the table statement has succeeded.
  EXPECT_EQ(test::ErrorOf([&] { form.CreateTable(); }), "no such column: missing");
  // lines exists although its index failed, so the table is not undone; names come back sorted.
  EXPECT_EQ(dictionary.GetTableNames(""), (Names{"lines", "orders"}));
}

TEST(CreateTableForm, FillFromTableInfoShowsAnExistingTable) {
  test::TTempDatabase db;
  db.Exec("create table [Order Lines] (id integer primary key autoincrement, [unit price] real not null default 0, "
          "note text)");
  db.Exec("create unique index ux_note on [Order Lines] (note, [unit price])");
  TSqliteDBDictionary dictionary(db.Connection());
  TSqliteTableCreator creator;
  TCreateTableForm form(creator);
  // The form is filled from what the dictionary reads, not from the create statement.
  form.FillFromTableInfo(dictionary.GetTableInfo("", "Order Lines"));
  EXPECT_EQ(form.TableName, "Order Lines");
  EXPECT_EQ(ColumnNames(form), (Names{"id", "unit price", "note"}));
  // Types come through in the lower case the dictionary gives.
  EXPECT_EQ(ColumnTypes(form), (Names{"integer", "real", "text"}));
  EXPECT_TRUE(form.Columns[0].PrimaryKey && form.Columns[0].AutoIncrement);
  EXPECT_TRUE(form.Columns[1].NotNull);
  EXPECT_EQ(form.Columns[1].DefaultValue, "0");
  EXPECT_FALSE(form.Columns[2].NotNull || form.Columns[2].PrimaryKey);
  ASSERT_EQ(form.Indexes.size(), 1u);
  EXPECT_EQ(form.Indexes[0].IndexName, "ux_note");
  // Index columns are joined by a comma with no blank and no quotes, even for unit price.
  EXPECT_EQ(form.Indexes[0].Columns, "note,unit price");
  EXPECT_EQ(form.Indexes[0].IndexType, "UNIQUE");
}

TEST(CreateTableForm, SchemaBoxIsHiddenForSqlite) {
  test::TTempDatabase db;
  TSqliteDBDictionary dictionary(db.Connection());
  // A dictionary without schemas hides the schema box and offers no names.
  const TSchemaChoice choice = ChooseSchema(dictionary);
  EXPECT_FALSE(choice.Visible);
  EXPECT_TRUE(choice.Names.empty());
}

}  // namespace
}  // namespace pentra
