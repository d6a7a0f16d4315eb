/*
 * Tests TSqliteTableCreator. BuildSql turns a TTableInfo into one create-table statement plus
 * separate index statements, and Execute runs them through a TUniSqlExecutor against a temporary
 * database. The name helpers normalize table and field names and check table, field and index
 * names against their rules. The default type and type list are also checked, including how the
 * global default field type setting is taken in at construction.
 */
#include <gtest/gtest.h>

#include "TempDatabase.h"
#include "app/Error.h"
#include "db/DefaultFieldType.h"
#include "db/SqliteDBDictionary.h"
#include "db/SqliteTableCreator.h"
#include "db/UniSqlExecutor.h"

namespace pentra {
namespace {

// In PrimaryKeys, "-1" marks a key column and "0" a non-key one, so only id is the key; created
// carries one non-unique index.
TTableInfo OrdersTable() {
  TTableInfo info;
  info.TableName = "orders";
  info.FieldNames = {"id", "name", "created"};
  info.FieldTypes = {{"id", "INTEGER"}, {"name", "NVARCHAR(255)"}, {"created", "DATETIME"}};
  info.PrimaryKeys = {{"id", "-1"}, {"name", "0"}, {"created", "0"}};
  info.DefaultValues = {{"name", "x"}};
  info.IndexColumns = {{"ix_created", "created"}};
  info.IndexTypes = {{"ix_created", "NON_UNIQUE"}};
  return info;
}

TEST(SqliteTableCreator, BuildsTheExampleStatement) {
  TSqliteTableCreator creator;
  TTableInfo info = OrdersTable();
  creator.SetTableInfo(&info);
  creator.BuildSql();
  // Lines end in CRLF; the key column gets "not null", and a column with a default or not null
  // ends in " ,"; the key constraint is named pk_<table>.
  EXPECT_EQ(creator.Statement(),
            "create table [orders] (\r\n"
            "[id] INTEGER not null ,\r\n"
            "[name] NVARCHAR(255) DEFAULT 'x' ,\r\n"
            "[created] DATETIME,\r\n"
            "CONSTRAINT pk_orders PRIMARY KEY([id])\r\n"
            ")");
  ASSERT_EQ(creator.IndexStatements().size(), 1u);
  EXPECT_EQ(creator.IndexStatements()[0], "create index ix_created_orders on [orders] ([created])");
  // GetSqlText is the table statement followed by each index statement, each one ending in CRLF.
  EXPECT_EQ(creator.GetSqlText(), creator.Statement() + "\r\n" + creator.IndexStatements()[0] + "\r\n");
}

TEST(SqliteTableCreator, AutoIncrementAndTablesWithoutKey) {
  TSqliteTableCreator creator;
  TTableInfo info = OrdersTable();
  // With id marked autoincrement, the key goes inline as PRIMARY KEY AUTOINCREMENT and the
  // separate constraint line disappears.
  info.AutoIncrements = {{"id", "-1"}};
  creator.SetTableInfo(&info);
  creator.BuildSql();
  EXPECT_EQ(creator.Statement(),
            "create table [orders] (\r\n"
            "[id] INTEGER not null  PRIMARY KEY AUTOINCREMENT,\r\n"
            "[name] NVARCHAR(255) DEFAULT 'x' ,\r\n"
            "[created] DATETIME\r\n"
            ")");

  TTableInfo noKey = OrdersTable();
  noKey.PrimaryKeys.Clear();
  creator.SetTableInfo(&noKey);
  creator.BuildSql();
  // Without keys, the last column line closes the statement with no trailing comma.
  EXPECT_TRUE(creator.Statement().ends_with("[created] DATETIME\r\n)"));
}

TEST(SqliteTableCreator, IndexRules) {
  TSqliteTableCreator creator;
  TTableInfo info = OrdersTable();
  // Per the expected list, ix_key produces no statement, and idx_orders keeps its name while
  // orders_idx gets "_orders" appended. The space in "ux name" is dropped, and "a, b" splits on
  // the comma with the leading space kept inside the brackets.
  info.IndexColumns = {{"ix_key", "name,id"}, {"idx_orders", "name"}, {"orders_idx", "a, b"},
                       {"ux name", "created"}};
  info.IndexTypes = {{"ix_key", "NON_UNIQUE"}, {"idx_orders", "NON_UNIQUE"}, {"orders_idx", "NON_UNIQUE"},
                     {"ux name", "UNIQUE"}};
  creator.SetTableInfo(&info);
  creator.BuildSql();
  EXPECT_EQ(creator.IndexStatements(),
            (std::vector<std::string>{"create index idx_orders on [orders] ([name])",
                                      "create index orders_idx_orders on [orders] ([a],[ b])",
                                      "create unique index uxname_orders on [orders] ([created])"}));
  // The single column of a unique index becomes NOT NULL.
  EXPECT_NE(creator.Statement().find("[created] DATETIME not null ,"), std::string::npos);
}

TEST(SqliteTableCreator, DuplicateNamesQuotesAndUnsafeNames) {
  TSqliteTableCreator creator;
  TTableInfo info;
  // A name holding brackets and quotes is wrapped in double quotes with the inner ones doubled.
  // The second "id" collides with "Id" case-insensitively, becomes id_2, and without a given type
  // takes VARCHAR(255).
  info.TableName = "it's \"odd\"]";
  info.FieldNames = {"Id", "id", "note"};
  info.FieldTypes = {{"Id", "INTEGER"}, {"note", "TEXT"}};
  info.PrimaryKeys = {{"Id", "-1"}};
  info.DefaultValues = {{"note", "it's"}};
  creator.SetTableInfo(&info);
  creator.BuildSql();
  EXPECT_EQ(creator.Statement(),
            "create table \"it's \"\"odd\"\"]\" (\r\n"
            "[Id] INTEGER not null ,\r\n"
            "[id_2] VARCHAR(255),\r\n"
            "[note] TEXT DEFAULT 'it''s' ,\r\n"
            "CONSTRAINT \"pk_it's\"\"odd\"\"]\" PRIMARY KEY([Id])\r\n"
            ")");

  test::TTempDatabase db;
  TUniSqlExecutor executor(db.Connection());
  creator.SetExecutor(&executor);
  // Running the statement on a real file shows SQLite accepts the quoted names and the escaped
  // default.
  EXPECT_TRUE(creator.Execute());
  TSqliteDBDictionary dictionary(db.Connection());
  const TTableInfo created = dictionary.GetTableInfo("", info.TableName);
  EXPECT_EQ(created.FieldNames, (std::vector<std::string>{"Id", "id_2", "note"}));
  EXPECT_EQ(created.DefaultValues.Value("note"), "'it''s'");
}

TEST(SqliteTableCreator, ExecuteRunsTheTableThenItsIndexesAndRaisesTheEngineMessage) {
  test::TTempDatabase db;
  TUniSqlExecutor executor(db.Connection());
  TSqliteTableCreator creator;
  creator.SetExecutor(&executor);
  TTableInfo info = OrdersTable();
  creator.SetTableInfo(&info);
  EXPECT_TRUE(creator.Execute());
  TSqliteDBDictionary dictionary(db.Connection());
  // The index exists under its suffixed name, ix_created_orders.
  EXPECT_EQ(dictionary.GetTableInfo("", "orders").IndexColumns.Value("ix_created_orders"), "created");
  try {
    // A second Execute fails because the table already exists, and the error carries SQLite's own
    // message.
    creator.Execute();
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "table [orders] already exists");
  }
}

TEST(SqliteTableCreator, NameNormalisation) {
  TSqliteTableCreator creator;
  EXPECT_EQ(creator.NormalizeTableName("Order Lines (2021)"), "Order_Lines_2021");
  EXPECT_EQ(creator.NormalizeTableName(" \"[a]\" b.c-d/e "), "a_b_c_d_e");
  EXPECT_EQ(creator.NormalizeTableName("x\xEF\xBC\x88y\xEF\xBC\x89"), "x_y_");
  const struct {
    std::string proposed, normal;
  } fields[] = {
      {"Orders.Order.Id", "Order_Id"},
      {"book-title.title", "book_title"},
      {"Items.Item.Price-Value", "Item_Price_Value"},
      {"a#b$c'd", "abcd"},
      {"<br>x", "_x"},
  };
  for (const auto& c : fields) EXPECT_EQ(creator.NormalizeFieldName(c.proposed), c.normal) << c.proposed;
  // Names longer than 255 characters are cut to 255.
  EXPECT_EQ(creator.NormalizeTableName(std::string(300, 'a')).size(), 255u);
}

TEST(SqliteTableCreator, NameChecks) {
  TSqliteTableCreator creator;
  EXPECT_EQ(creator.CheckTableName("Order_Lines_2021"), "");
  // The check answers an empty string when a name passes; otherwise the message lists the
  // characters it refuses.
  EXPECT_EQ(creator.CheckTableName("Order Lines (2021)"), "Table Name can not contain char \" ( )    \".");
  EXPECT_EQ(creator.CheckFieldName("a.b-c"), "Field Name can not contain char \" . -  \".");
  EXPECT_EQ(creator.CheckIndexName(std::string(256, 'i')), "Index Name length can not > 255.");
  EXPECT_EQ(creator.CheckTableName(std::string(256, 't')), "Table Name length can not > 255.");
}

TEST(SqliteTableCreator, TypesAndDefaultFieldTypeSetting) {
  {
    TSqliteTableCreator creator;
    // Without the setting, the default type is VARCHAR(255) and the list holds 14 types.
    EXPECT_EQ(creator.DefaultType(), "VARCHAR(255)");
    EXPECT_EQ(creator.TypeModes(), (std::vector<std::string>{"varchar(255)", "clob"}));
    EXPECT_EQ(creator.TypeList().size(), 14u);
    EXPECT_TRUE(creator.IsLobType("text"));
    EXPECT_FALSE(creator.IsLobType("INTEGER"));
  }
  SetDefaultFieldTypeSetting("TEXT");
  // This creator is built while the setting is TEXT and keeps TEXT after the reset, while the
  // first type mode stays varchar(255).
  TSqliteTableCreator creator;
  SetDefaultFieldTypeSetting("");
  EXPECT_EQ(creator.DefaultType(), "TEXT");
  EXPECT_EQ(creator.TypeModes()[0], "varchar(255)");
}

}  // namespace
}  // namespace pentra
