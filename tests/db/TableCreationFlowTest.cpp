/*
 * Tests the table creation flow from proposal to created table. TDestTableCreator asks a source
 * for its column structure and passes a proposal with a normalized table name and guessed field
 * types to the dialog. The form built from that proposal produces the SQL that creates the table
 * in a real SQLite file, opened through TDBObjectFactory. A fake dialog stands in for the window,
 * and a sample source guesses field types from sample rows. TNewTableCreator starts from an empty
 * proposal. TCreateTableCommand is checked for how it names unnamed fields and for how mapped
 * columns take precedence over them.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ErrorOf.h"
#include "TempDatabase.h"
#include "app/LocaleFacts.h"
#include "db/CreateTableCommand.h"
#include "db/CreateTableDialog.h"
#include "db/CreateTableForm.h"
#include "db/CreateTableSource.h"
#include "db/DBObjectFactory.h"
#include "db/DefaultFieldType.h"
#include "db/DestTableCreator.h"
#include "db/SqliteDBDictionary.h"
#include "db/SqliteLogonRules.h"
#include "db/SqliteTableCreator.h"
#include "db/TableCreateHelper.h"
#include "db/TableStruct.h"

namespace pentra {
namespace {

using Names = std::vector<std::string>;

// Stands for the window: fills the form from the proposal as the window does, lets the test
// act like the user, and presses OK (when the check passes) or Cancel.
class TFakeCreateTableDialog : public TCreateTableDialog {
public:
  // Runs after the form is filled and before its check, so a test can change the table name or
  // columns the way a user would.
  std::function<void(TCreateTableForm&)> user = [](TCreateTableForm&) {};
  bool pressOk = true;
  // Holds the last proposal shown; it stays empty when ShowModal is never called, which
  // DestinationNeedsASource relies on.
  std::optional<TCreateTableProposal> shown;
  // Entries are appended on every call and never cleared, so tests read them after a single
  // CreateTable.
  Names shownColumns;
  std::string createdSql;

  TCreateTableOutcome ShowModal(const TCreateTableProposal& proposal) override {
    shown.emplace(proposal);
    TCreateTableForm form(proposal.Creator);
    form.TableName = proposal.TableName;
    form.FillColumns(proposal.Fields);
    for (const TColumnRow& row : form.Columns) shownColumns.push_back(row.FieldName + "=" + row.DataType);
    user(form);
    // Cancel and a failed check both return false, yet the table name still goes back, which is
    // why GetCreatedTableName answers "orders" after a cancel.
    if (!pressOk || !form.Check().Message.empty()) return {false, form.TableName};
    createdSql = form.CreateTable();
    return {true, form.TableName};
  }
};

// Stands for the import's source options: a column structure whose field types are guessed
// from sample rows when the table creation asks for them.
class TSampleSource : public TCreateTableSource {
public:
  TSampleSource(std::string suggested, std::vector<std::string> columns, TSampleRows samples)
      : suggested_(std::move(suggested)), columns_(std::move(columns)), samples_(std::move(samples)) {}

  // Counts PrepareCreateTableStruct calls; the first test expects exactly one per CreateTable.
  int prepared = 0;

  const std::string& SuggestedTableName() const override { return suggested_; }
  void PrepareCreateTableStruct() override {
    ++prepared;
    // Field names must be set before the samples are read, since one source column is read per
    // field name.
    structure_.FieldNames() = columns_;
    structure_.ReadSourceSampleForFieldTypes(samples_);
  }
  TNameValueList GetFieldTypeNames() const override { return structure_.GetFieldTypeNames(); }

private:
  std::string suggested_;
  std::vector<std::string> columns_;
  TSampleRows samples_;
  TTableStruct structure_;
};

class TableCreation : public ::testing::Test {
protected:
  void SetUp() override {
    const std::string path = folder.File("dest.db");
    CreateSqliteFile(path);
    // Logs the factory onto the freshly created file, so its dictionary and executor both work on
    // dest.db.
    factory.GetLogon().LogonFromCommandLine({{"sqlite_database", path}});
  }

  Names Tables() { return factory.GetDictionary().GetTableNames(""); }

  test::TTempFolder folder;
  TDBObjectFactory factory{"Sqlite"};
  TFakeCreateTableDialog dialog;
};

TEST_F(TableCreation, DestinationProposesTheSourceTableAndCreatesIt) {
  SetLocaleFacts(LocaleFacts{});
  // The table name normalizes to "Order_Lines_2021" and each dotted field keeps its last two
  // segments ("Order_Id"). The 300-character note makes that column text, "abc" with "" gives
  // varchar(255), and "1.5" with "2" gives double.
  TSampleSource source("Order Lines (2021)",
                       {"Orders.Order.Id", "Orders.Order.Note", "Orders.Order.When", "Orders.Order.Name",
                        "Orders.Order.Price"},
                       {{"1", "short", "2020-01-02", "abc", "1.5"}, {"2", std::string(300, 'x'), "2020-01-03", "", "2"}});
  TDestTableCreator creator(factory, dialog);
  creator.SetSource(&source);
  creator.SetSchema("");
  // Marking the first column as key yields the pk_<table> constraint checked at the end.
  dialog.user = [](TCreateTableForm& form) { form.Columns[0].PrimaryKey = true; };

  EXPECT_TRUE(creator.CreateTable());
  EXPECT_EQ(source.prepared, 1);
  ASSERT_TRUE(dialog.shown);
  EXPECT_EQ(dialog.shown->TableName, "Order_Lines_2021");
  // The proposal refers to the factory's own dictionary object, not a copy.
  EXPECT_EQ(&dialog.shown->Dictionary, &factory.GetDictionary());
  EXPECT_EQ(dialog.shownColumns, (Names{"Order_Id=integer", "Order_Note=text", "Order_When=datetime",
                                        "Order_Name=varchar(255)", "Order_Price=double"}));
  EXPECT_EQ(creator.GetCreatedTableName(), "Order_Lines_2021");
  EXPECT_EQ(Tables(), (Names{"Order_Lines_2021"}));
  const TTableInfo created = factory.GetDictionary().GetTableInfo("", "Order_Lines_2021");
  EXPECT_EQ(created.PrimaryKeys.Value("Order_Id"), "1");
  EXPECT_NE(dialog.createdSql.find("CONSTRAINT pk_Order_Lines_2021 PRIMARY KEY([Order_Id])"), std::string::npos);
}

TEST_F(TableCreation, DefaultFieldTypeReplacesTextColumnsOnly) {
  // The setting is reset right after CreateTable and before any check, so it cannot leak into
  // other tests.
  SetDefaultFieldTypeSetting("TEXT");
  TSampleSource source("t", {"a", "b"}, {{"abc", "1"}});
  TDestTableCreator creator(factory, dialog);
  creator.SetSource(&source);
  const bool created = creator.CreateTable();
  SetDefaultFieldTypeSetting("");
  EXPECT_TRUE(created);
  // Only the string column takes the default type; the integer column keeps its guessed type.
  EXPECT_EQ(dialog.shownColumns, (Names{"a=TEXT", "b=integer"}));
  // The table creator keeps the default type it read even after the setting is cleared.
  EXPECT_EQ(creator.TableCreator().DefaultType(), "TEXT");
}

TEST_F(TableCreation, CancelAndRefusedInputCreateNothing) {
  TSampleSource source("orders", {"id"}, {{"1"}});
  TDestTableCreator creator(factory, dialog);
  creator.SetSource(&source);
  dialog.pressOk = false;
  EXPECT_FALSE(creator.CreateTable());
  EXPECT_EQ(creator.GetCreatedTableName(), "orders");

  dialog.pressOk = true;
  // A space in the name fails the form check, so the fake dialog reports false and nothing is
  // created.
  dialog.user = [](TCreateTableForm& form) { form.TableName = "bad name"; };
  EXPECT_FALSE(creator.CreateTable());
  EXPECT_TRUE(Tables().empty());
}

TEST_F(TableCreation, DestinationNeedsASource) {
  TDestTableCreator creator(factory, dialog);
  // Without a source, CreateTable throws before the dialog is ever shown.
  EXPECT_EQ(test::ErrorOf([&] { creator.CreateTable(); }), "TDestTableCreator.CreateTable: no source options.");
  EXPECT_FALSE(dialog.shown);
}

TEST_F(TableCreation, NewTableOpensTheDialogEmpty) {
  TNewTableCreator creator(factory, dialog);
  dialog.pressOk = false;
  EXPECT_FALSE(creator.CreateTable());
  ASSERT_TRUE(dialog.shown);
  EXPECT_EQ(dialog.shown->TableName, "");
  EXPECT_TRUE(dialog.shown->Fields.Empty());

  dialog.pressOk = true;
  dialog.user = [](TCreateTableForm& form) {
    form.TableName = "notes";
    form.InsertColumn(-1);
    // The default "it's" is stored quoted with its quote doubled, as the catalogue read below
    // shows.
    form.Columns[0] = {"body", "TEXT", "it's", false, false, false, ""};
  };
  EXPECT_TRUE(creator.CreateTable());
  EXPECT_EQ(creator.GetCreatedTableName(), "notes");
  EXPECT_EQ(factory.GetDictionary().GetTableInfo("", "notes").DefaultValues.Value("body"), "'it''s'");
}

TEST(CreateTableCommand, FieldNamesWithoutTypesTakeTheDefaultType) {
  // Empty names become Field_<position> and repeats get a suffix, compared case-insensitively.
  // Position 1 gives Field_1; the second "a" becomes a_2; the given "a_2" then collides and
  // becomes a_2_2; "A" collides with "a" and becomes A_3.
  EXPECT_EQ(TCreateTableCommand::ColumnsForFieldNames({"a", "", "a", "a_2", "", "A"}, "NVARCHAR(255)"),
            (TNameValueList{{"a", "NVARCHAR(255)"},
                            {"Field_1", "NVARCHAR(255)"},
                            {"a_2", "NVARCHAR(255)"},
                            {"a_2_2", "NVARCHAR(255)"},
                            {"Field_4", "NVARCHAR(255)"},
                            {"A_3", "NVARCHAR(255)"}}));
}

TEST(CreateTableCommand, ShowsMappedColumnsBeforeFieldNames) {
  test::TTempDatabase db;
  TSqliteDBDictionary dictionary(db.Connection());
  TSqliteTableCreator creator;
  TTableCreateHelper helper;
  TFakeCreateTableDialog dialog;
  dialog.pressOk = false;
  TCreateTableCommand command;
  // Throws until the dictionary, helper, table creator and dialog are all set.
  EXPECT_EQ(test::ErrorOf([&] { command.ShowForFields(); }),
            "TCreateTableCommand.ShowForFields: the command is not set up.");
  command.SetDictionary(&dictionary);
  command.SetHelper(&helper);
  command.SetTableCreator(&creator);
  command.SetDialog(&dialog);

  // "[my] table" normalizes to "my_table", and the empty field name becomes Field_1 with the
  // SQLite default type VARCHAR(255).
  helper.TableName = "[my] table";
  helper.FieldNames = {"x", ""};
  command.ShowForFields();
  EXPECT_EQ(dialog.shown->TableName, "my_table");
  EXPECT_EQ(dialog.shown->Fields, (TNameValueList{{"x", "VARCHAR(255)"}, {"Field_1", "VARCHAR(255)"}}));

  // Once MappedColumns is non-empty, it replaces the field names entirely.
  helper.MappedColumns = {{"y", "integer"}};
  command.ShowForFields();
  EXPECT_EQ(dialog.shown->Fields, (TNameValueList{{"y", "integer"}}));
}

}  // namespace
}  // namespace pentra
