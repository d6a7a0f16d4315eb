/*
 * Tests what TSqliteDBDictionary reads from a SQLite file: table and view names, column types,
 * not-null, default, primary-key and autoincrement flags, indexes, and the parts of a declared
 * type. The fixture builds a table with a two-column key, a unique index, a two-column index and
 * unusual declared types. It also builds two autoincrement tables, only one of them with a row,
 * and a view. Values in TTableInfo lists are strings: -1 and 0 for flags, and the key position for
 * primary keys.
 */
#include <gtest/gtest.h>

#include "TempDatabase.h"
#include "db/SqliteDBDictionary.h"

namespace pentra {
namespace {

using Names = std::vector<std::string>;

class SqliteDictionary : public ::testing::Test {
protected:
  void SetUp() override {
    db.Exec("create table lines (order_id integer not null, line_no integer, item NVARCHAR(255) default 'n/a', "
            "price DECIMAL(10,2), size varchar(-1), code char, primary key (order_id, line_no))");
    db.Exec("create unique index ux_item on lines (item)");
    db.Exec("create index ix_price_code on lines (price, code)");
    db.Exec("create table counters (id integer primary key autoincrement, label text)");
    db.Exec("create table fresh (id integer primary key autoincrement)");
    // The row gives SQLite's sqlite_sequence an entry for counters, while fresh has none.
    db.Exec("insert into counters (label) values ('x')");
    db.Exec("create view big_lines as select * from lines where price > 100");
  }

  test::TTempDatabase db;
  TSqliteDBDictionary dictionary{db.Connection()};
};

TEST_F(SqliteDictionary, ListsTablesWithoutSqliteSequenceAndViews) {
  // Names are sorted, and SQLite's own sqlite_sequence table is not listed.
  EXPECT_EQ(dictionary.GetTableNames(""), (Names{"counters", "fresh", "lines"}));
  EXPECT_EQ(dictionary.GetViewNames(""), (Names{"big_lines"}));
  // SQLite has no schemas, so the list is empty and HasSchemas is false.
  EXPECT_TRUE(dictionary.GetSchemaNames().empty());
  EXPECT_FALSE(dictionary.HasSchemas());
}

TEST_F(SqliteDictionary, TableInfoColumnsKeysAndIndexes) {
  const TTableInfo info = dictionary.GetTableInfo("", "lines");
  EXPECT_EQ(info.FieldNames, (Names{"order_id", "line_no", "item", "price", "size", "code"}));
  EXPECT_EQ(info.FieldTypes.Value("item"), "nvarchar(255)");
  EXPECT_EQ(info.FieldTypes.Value("price"), "decimal(10,2)");
  // Types are lower-cased, and a length of -1 is shown as MAX here, while GetDBFieldTypes keeps
  // -1.
  EXPECT_EQ(info.FieldTypes.Value("size"), "varchar(MAX)");
  EXPECT_EQ(info.FieldTypes.Value("code"), "char");  // no length declared
  EXPECT_EQ(info.FieldTypes.Value("order_id"), "integer");
  EXPECT_EQ(info.NotNulls.Value("order_id"), "-1");
  EXPECT_EQ(info.NotNulls.Value("item"), "0");
  // A default keeps the quotes it was declared with.
  EXPECT_EQ(info.DefaultValues.Value("item"), "'n/a'");
  // Each key column gets its position in the primary key, 1 and 2.
  EXPECT_EQ(info.PrimaryKeys.Value("order_id"), "1");
  EXPECT_EQ(info.PrimaryKeys.Value("line_no"), "2");
  EXPECT_EQ(info.PrimaryKeys.Count(), 2u);
  // A composite key is not autoincrement, so the list is empty.
  EXPECT_TRUE(info.AutoIncrements.Empty());
  EXPECT_EQ(info.IndexTypes.Value("ux_item"), "UNIQUE");
  EXPECT_EQ(info.IndexColumns.Value("ux_item"), "item");
  EXPECT_EQ(info.IndexTypes.Value("ix_price_code"), "NON_UNIQUE");
  EXPECT_EQ(info.IndexColumns.Value("ix_price_code"), "price,code");
  // The unique-index fields are the primary-key columns, not the unique index on item.
  EXPECT_EQ(dictionary.GetUniqueIndexFields("", "lines"), (Names{"order_id", "line_no"}));
}

TEST_F(SqliteDictionary, AutoIncrementWithAndWithoutRows) {
  EXPECT_EQ(dictionary.GetTableInfo("", "counters").AutoIncrements.Value("id"), "-1");
  // Autoincrement is found both with and without an entry in sqlite_sequence.
  EXPECT_EQ(dictionary.GetTableInfo("", "fresh").AutoIncrements.Value("id"), "-1");
}

TEST_F(SqliteDictionary, DBFieldTypesAndDeclaredTypeParts) {
  const TNameValueList types = dictionary.GetDBFieldTypes("", "lines");
  EXPECT_EQ(types.Value("item"), "nvarchar(255)");
  EXPECT_EQ(types.Value("price"), "decimal(10,2)");
  EXPECT_EQ(types.Value("size"), "varchar(-1)");
  const struct {
    std::string declared, type, length, precision, scale;
  } cases[] = {
      {"NVARCHAR(255)", "NVARCHAR", "255", "", ""},
      {"DECIMAL(10,2)", "DECIMAL", "", "10", "2"},
      {"DECIMAL ( 10 , x )", "DECIMAL ", "", "10", ""},
      {"varchar(max)", "varchar", "", "", ""},
      {"TEXT", "TEXT", "", "", ""},
  };
  for (const auto& c : cases) {
    TColumnMeta column;
    SplitDeclaredType(c.declared, column);
    EXPECT_EQ(column.dataType, c.type) << c.declared;
    EXPECT_EQ(column.dataLength, c.length) << c.declared;
    EXPECT_EQ(column.dataPrecision, c.precision) << c.declared;
    EXPECT_EQ(column.dataScale, c.scale) << c.declared;
  }
}

TEST_F(SqliteDictionary, TableNameWithQuotesIsReadSafely) {
  const std::string name = "O'Brien \"x\" ]; drop table lines; --";
  // The table name holds a single quote, double quotes, a bracket and a semicolon, and one column
  // name holds a quote.
  db.Exec("create table \"O'Brien \"\"x\"\" ]; drop table lines; --\" (a integer primary key, \"b'c\" text)");
  // The name goes inside single quotes with its single quote doubled, after a leading blank.
  EXPECT_EQ(TSqliteDBDictionary::PragmaSql("table_info", name),
            " PRAGMA table_info('O''Brien \"x\" ]; drop table lines; --')");
  const TTableInfo info = dictionary.GetTableInfo("", name);
  EXPECT_EQ(info.FieldNames, (Names{"a", "b'c"}));
  EXPECT_EQ(info.PrimaryKeys.Value("a"), "1");
  EXPECT_EQ(dictionary.GetFieldNames("", name), (Names{"a", "b'c"}));
  // Four tables are still listed, so lines was not dropped by reading the odd name.
  EXPECT_EQ(dictionary.GetTableNames("").size(), 4u);  // lines is still there
}

TEST_F(SqliteDictionary, FieldNamesOfAMissingTableAreEmpty) {
  EXPECT_TRUE(dictionary.GetFieldNames("", "missing").empty());
  // A view's columns are read the same way as a table's.
  EXPECT_EQ(dictionary.GetFieldNames("", "big_lines").size(), 6u);
  EXPECT_EQ(dictionary.GetDropTableSql("", "Order Lines"), "drop table [Order Lines]");
  EXPECT_EQ(dictionary.GetCountSql("", "t"), "select count(1) from [t]");
}

}  // namespace
}  // namespace pentra
