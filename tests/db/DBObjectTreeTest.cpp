/*
 * Tests TDBObjectTree, the model behind a tree of one SQLite database with its tables and views.
 * The fixture creates two tables, one with a blank in its name, and a view, then loads the tree
 * from the fixture's file. The tree reads names through the shared dictionary. Selecting a node
 * sets the kind and name that the command checks, the view-data statement and the drop all use,
 * and selecting a table also moves the dictionary's current table.
 */
#include <gtest/gtest.h>

#include "TempDatabase.h"
#include "db/DBObjectTree.h"
#include "db/SqliteDBDictionary.h"
#include "db/UniSqlExecutor.h"

namespace pentra {
namespace {

using Names = std::vector<std::string>;

class DBObjectTree : public ::testing::Test {
protected:
  void SetUp() override {
    db.Exec("create table orders (id integer, note text)");
    db.Exec("create table \"order lines\" (id integer)");
    db.Exec("create view open_orders as select * from orders");
    // Load takes the database file path, which Database later returns.
    tree.Load(db.Folder().File("test.db"));
  }

  test::TTempDatabase db;
  TSqliteDBDictionary dictionary{db.Connection()};
  TDBObjectTree tree{dictionary};
};

TEST_F(DBObjectTree, ListsTheDatabaseItsTablesAndViews) {
  EXPECT_TRUE(tree.Loaded());
  EXPECT_EQ(tree.Database(), db.Folder().File("test.db"));
  // Names come back sorted and unquoted, so order lines comes before orders.
  EXPECT_EQ(tree.TableNames(), (Names{"order lines", "orders"}));
  EXPECT_EQ(tree.ViewNames(), (Names{"open_orders"}));
  tree.Clear();
  EXPECT_FALSE(tree.Loaded());
  EXPECT_TRUE(tree.TableNames().empty());
}

TEST_F(DBObjectTree, TableCommandsNeedATableAndDataCommandsATableOrView) {
  struct Case {
    TDBNodeKind kind;
    const char* name;
    const char* tableCheck;
    const char* dataCheck;
  };
  // Table commands accept only a Table node; data commands accept a Table or a View. The database
  // and group nodes fail both checks, and an empty message means the command may go ahead.
  const Case cases[] = {
      {TDBNodeKind::None, "", kSelectTableMessage, kSelectTableOrViewMessage},
      {TDBNodeKind::Database, "", kSelectTableMessage, kSelectTableOrViewMessage},
      {TDBNodeKind::Tables, "", kSelectTableMessage, kSelectTableOrViewMessage},
      {TDBNodeKind::Views, "", kSelectTableMessage, kSelectTableOrViewMessage},
      {TDBNodeKind::View, "open_orders", kSelectTableMessage, ""},
      {TDBNodeKind::Table, "orders", "", ""},
  };
  for (const Case& c : cases) {
    tree.Select(c.kind, c.name);
    EXPECT_EQ(tree.CheckTableSelected(), c.tableCheck) << c.name;
    EXPECT_EQ(tree.CheckTableOrViewSelected(), c.dataCheck) << c.name;
  }
}

TEST_F(DBObjectTree, ASelectedTableBecomesTheDictionarysCurrentTable) {
  tree.Select(TDBNodeKind::Table, "orders");
  EXPECT_EQ(dictionary.CurrentTable(), "orders");
  tree.Select(TDBNodeKind::View, "open_orders");
  // Selecting a view leaves the dictionary's current table at the last table selected.
  EXPECT_EQ(dictionary.CurrentTable(), "orders");
  EXPECT_EQ(tree.SelectedName(), "open_orders");
}

TEST_F(DBObjectTree, ViewDataSelectsEveryColumnOfTheQuotedName) {
  tree.Select(TDBNodeKind::Table, "order lines");
  // The selected name is bracketed, so a name with a blank still works as one identifier.
  EXPECT_EQ(tree.ViewDataSql(), "select * from [order lines]");
  tree.Select(TDBNodeKind::View, "open_orders");
  EXPECT_EQ(tree.ViewDataSql(), "select * from [open_orders]");
}

TEST_F(DBObjectTree, DropAsksByNameDropsAndReadsTheNamesAgain) {
  tree.Select(TDBNodeKind::Table, "order lines");
  EXPECT_EQ(tree.DropQuestion(), "Drop table order lines?");
  TUniSqlExecutor executor(db.Connection());
  // After dropping, the tree reads the table names again and clears the selection.
  tree.DropSelectedTable(executor);
  EXPECT_EQ(tree.TableNames(), (Names{"orders"}));
  EXPECT_EQ(tree.SelectedKind(), TDBNodeKind::None);
}

}  // namespace
}  // namespace pentra
