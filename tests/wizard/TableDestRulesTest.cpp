// The set-table page's decisions: list choices, the table part's checks in order and what
// "View" shows after a run.
#include <gtest/gtest.h>

#include "SessionFixture.h"
#include "db/DBDictionary.h"
#include "session/DestTableOptions.h"
#include "wizard/TableDestRules.h"

namespace pentra {
namespace {

using Names = std::vector<std::string>;

TEST(TableDestRulesTest, UpdateKeyListHasThePrimaryKeyFirstThenTheFieldsInTableOrder) {
  testing::SessionFixture f;
  testing::RunSql(f.dir.Path("books.db"), "create table orders (note TEXT, status TEXT, id INTEGER PRIMARY KEY, total REAL)");
  TDBDictionary& dictionary = f.factory->Context().destDBFactory->GetDictionary();
  // The primary key "id" is moved to the front, and the other columns keep their declared order.
  EXPECT_EQ(UpdateKeyChoices(dictionary, "", "orders"), (Names{"id", "note", "status", "total"}));
  EXPECT_EQ(UpdateKeyChoices(dictionary, "", "BOOKS"), (Names{"ID", "TITLE", "AUTHOR_NAME"}));
  // A blank table name gives no choices.
  EXPECT_EQ(UpdateKeyChoices(dictionary, "", " "), Names{});
}

TEST(TableDestRulesTest, ChoosingRules) {
  const Names tables{"books", "Orders"};
  // Names match in any case but only as a whole: "order" does not find "Orders".
  EXPECT_EQ(IndexOfName(tables, "orders"), 1);
  EXPECT_EQ(IndexOfName(tables, "order"), -1);
  const Names schemas{"main", "temp"};
  EXPECT_EQ(ChooseSchemaIndex(schemas, "temp"), 1);
  // An unknown schema falls back to the first entry, 0. An empty name or an empty list gives -1.
  EXPECT_EQ(ChooseSchemaIndex(schemas, "other"), 0);
  EXPECT_EQ(ChooseSchemaIndex(schemas, ""), -1);
  EXPECT_EQ(ChooseSchemaIndex({}, "other"), -1);
}

TEST(TableDestRulesTest, TablePartChecksInOrder) {
  struct Case {
    const char* table;
    const char* loadType;
    const char* key;
    bool toSql;
    const char* file;
    const char* message;  // empty: accepted
    TTablePartControl focus;
  };
  // The checks run in this order, and the first failure wins: blank table, blank load type, then a
  // missing update key for Upsert or Update (with or without SQL output), then a missing SQL file
  // name when SaveToSql is on. The focus of the accepted rows is never compared.
  const Case cases[] = {
      {" ", "", "", true, "", "select table name", TTablePartControl::Table},
      {"orders", " ", "", true, "", "select load type", TTablePartControl::LoadType},
      {"orders", "Upsert", "", true, "", "select update key", TTablePartControl::UpdateKey},
      {"orders", "Update", "", false, "", "select update key", TTablePartControl::UpdateKey},
      {"orders", "Append", "", true, "", "enter SQL file name", TTablePartControl::SqlFile},
      {"orders", "Upsert", "id", true, "out.sql", "", TTablePartControl::Table},
      {"orders", "Replace", "", false, "", "", TTablePartControl::Table},
  };
  for (const Case& c : cases) {
    TDestTableOptions shown;
    shown.DestTable = c.table;
    shown.LoadType = c.loadType;
    shown.UpdateKey = c.key;
    shown.SaveToSql = c.toSql;
    shown.SaveToSqlFile = c.file;
    const auto problem = CheckTablePart(shown);
    // A null result means the part is accepted, which is compared as an empty message.
    EXPECT_EQ(problem ? problem->Message : "", c.message) << c.table << "/" << c.loadType;
    if (problem) EXPECT_EQ(problem->Focus, c.focus) << c.message;
  }
}

TEST(TableDestRulesTest, ViewShowsTheSqlFileOrTheTableRows) {
  testing::SessionFixture f;
  const TDBDictionary& dictionary = f.factory->Context().destDBFactory->GetDictionary();
  TDestTableOptions options;
  options.DestTable = " order lines ";
  TResultView view = ResultViewOf(options, dictionary);
  EXPECT_EQ(view.Kind, TResultView::TKind::TableRows);
  // The table name is trimmed and bracketed, so " order lines " becomes [order lines].
  EXPECT_EQ(view.Text, "select * from [order lines]");
  options.SaveToSql = true;
  options.SaveToSqlFile = "/tmp/out.sql";
  // Once SaveToSql is on with a file, View shows that file instead of the table.
  view = ResultViewOf(options, dictionary);
  EXPECT_EQ(view.Kind, TResultView::TKind::SqlFile);
  EXPECT_EQ(view.Text, "/tmp/out.sql");
}

}  // namespace
}  // namespace pentra
