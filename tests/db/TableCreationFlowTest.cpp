#include <gtest/gtest.h>

#include <optional>

#include "ErrorOf.h"
#include "TempDatabase.h"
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

namespace pentra {
namespace {

using Names = std::vector<std::string>;

// Stands for the window: fills the form from the proposal as the window does, lets the test
// act like the user, and presses OK (when the check passes) or Cancel.
class TFakeCreateTableDialog : public TCreateTableDialog {
public:
  std::function<void(TCreateTableForm&)> user = [](TCreateTableForm&) {};
  bool pressOk = true;
  std::optional<TCreateTableProposal> shown;
  Names shownColumns;
  std::string createdSql;

  TCreateTableOutcome ShowModal(const TCreateTableProposal& proposal) override {
    shown.emplace(proposal);
    TCreateTableForm form(proposal.Creator);
    form.TableName = proposal.TableName;
    form.FillColumns(proposal.Fields);
    for (const TColumnRow& row : form.Columns) shownColumns.push_back(row.FieldName + "=" + row.DataType);
    user(form);
    if (!pressOk || !form.Check().Message.empty()) return {false, form.TableName};
    createdSql = form.CreateTable();
    return {true, form.TableName};
  }
};

class TFakeSource : public TCreateTableSource {
public:
  std::string suggested;
  TNameValueList fieldTypes;
  int prepared = 0;

  const std::string& SuggestedTableName() const override { return suggested; }
  void PrepareCreateTableStruct() override { ++prepared; }
  TNameValueList GetFieldTypeNames() const override { return prepared ? fieldTypes : TNameValueList{}; }
};

class TableCreation : public ::testing::Test {
protected:
  void SetUp() override {
    const std::string path = folder.File("dest.db");
    CreateSqliteFile(path);
    factory.GetLogon().LogonFromCommandLine({{"sqlite_database", path}});
  }

  Names Tables() { return factory.GetDictionary().GetTableNames(""); }

  test::TTempFolder folder;
  TDBObjectFactory factory{"Sqlite"};
  TFakeCreateTableDialog dialog;
};

TEST_F(TableCreation, DestinationProposesTheSourceTableAndCreatesIt) {
  TFakeSource source;
  source.suggested = "Order Lines (2021)";
  source.fieldTypes = {{"Orders.Order.Id", "ftInteger"},
                       {"Orders.Order.Note", "ftMemo"},
                       {"Orders.Order.When", "ftDateTime"},
                       {"Orders.Order.Name", "ftString"},
                       {"Orders.Order.Price", "ftFloat"}};
  TDestTableCreator creator(factory, dialog);
  creator.SetSource(&source);
  creator.SetSchema("");
  dialog.user = [](TCreateTableForm& form) { form.Columns[0].PrimaryKey = true; };

  EXPECT_TRUE(creator.CreateTable());
  EXPECT_EQ(source.prepared, 1);
  ASSERT_TRUE(dialog.shown);
  EXPECT_EQ(dialog.shown->TableName, "Order_Lines_2021");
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
  SetDefaultFieldTypeSetting("TEXT");
  TFakeSource source;
  source.suggested = "t";
  source.fieldTypes = {{"a", "ftString"}, {"b", "ftInteger"}};
  TDestTableCreator creator(factory, dialog);
  creator.SetSource(&source);
  const bool created = creator.CreateTable();
  SetDefaultFieldTypeSetting("");
  EXPECT_TRUE(created);
  EXPECT_EQ(dialog.shownColumns, (Names{"a=TEXT", "b=integer"}));
  EXPECT_EQ(creator.TableCreator().DefaultType(), "TEXT");
}

TEST_F(TableCreation, CancelAndRefusedInputCreateNothing) {
  TFakeSource source;
  source.suggested = "orders";
  source.fieldTypes = {{"id", "ftInteger"}};
  TDestTableCreator creator(factory, dialog);
  creator.SetSource(&source);
  dialog.pressOk = false;
  EXPECT_FALSE(creator.CreateTable());
  EXPECT_EQ(creator.GetCreatedTableName(), "orders");

  dialog.pressOk = true;
  dialog.user = [](TCreateTableForm& form) { form.TableName = "bad name"; };
  EXPECT_FALSE(creator.CreateTable());
  EXPECT_TRUE(Tables().empty());
}

TEST_F(TableCreation, DestinationNeedsASource) {
  TDestTableCreator creator(factory, dialog);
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
    form.Columns[0] = {"body", "TEXT", "it's", false, false, false, ""};
  };
  EXPECT_TRUE(creator.CreateTable());
  EXPECT_EQ(creator.GetCreatedTableName(), "notes");
  EXPECT_EQ(factory.GetDictionary().GetTableInfo("", "notes").DefaultValues.Value("body"), "'it''s'");
}

TEST(CreateTableCommand, FieldNamesWithoutTypesTakeTheDefaultType) {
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
  EXPECT_EQ(test::ErrorOf([&] { command.ShowForFields(); }),
            "TCreateTableCommand.ShowForFields: the command is not set up.");
  command.SetDictionary(&dictionary);
  command.SetHelper(&helper);
  command.SetTableCreator(&creator);
  command.SetDialog(&dialog);

  helper.TableName = "[my] table";
  helper.FieldNames = {"x", ""};
  command.ShowForFields();
  EXPECT_EQ(dialog.shown->TableName, "my_table");
  EXPECT_EQ(dialog.shown->Fields, (TNameValueList{{"x", "NVARCHAR(255)"}, {"Field_1", "NVARCHAR(255)"}}));

  helper.MappedColumns = {{"y", "integer"}};
  command.ShowForFields();
  EXPECT_EQ(dialog.shown->Fields, (TNameValueList{{"y", "integer"}}));
}

}  // namespace
}  // namespace pentra
