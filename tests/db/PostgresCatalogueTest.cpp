/*
 * Runs the Postgres catalogue reader, the SQL dialect helper and the table creator against a real
 * server. Each fixture test gets its own new database on the shared cluster, so objects one test
 * creates never meet another's. Tests create schema objects with plain SQL, then read them back
 * through the dictionary and compare them with what was written. The helper's quoting and upsert
 * SQL are checked both as text and by running them. The last test needs no server and checks type
 * conversion on its own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PgCluster.h"
#include "db/FieldTypeNameMap.h"
#include "db/PostgresConnection.h"
#include "db/PostgresDBDictionary.h"
#include "db/PostgresDBHelper.h"
#include "db/PostgresTableCreator.h"

namespace pentra {
namespace {

using test::PgCluster;
using Names = std::vector<std::string>;

// A fresh database of the shared cluster, logged on.
class PostgresCatalogue : public ::testing::Test {
protected:
  // The new database's name reaches the logon only through the URI; the password is set beside the
  // URI, not inside it.
  void SetUp() override {
    TPostgresServer server;
    server.Uri = PgCluster::Shared().ConnInfo(PgCluster::Shared().CreateDatabase());
    server.Password = PgCluster::kPassword;
    connection.Open(server);
  }

  // Runs a query and returns every cell as text. NULL cells are written as the word NULL so an
  // expectation can tell them from an empty string.
  std::vector<std::vector<std::string>> Rows(const std::string& sql) {
    const TPostgresResult result = connection.Exec(sql);
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < result.Rows(); ++row) {
      rows.emplace_back();
      for (int column = 0; column < result.Columns(); ++column)
        rows.back().push_back(result.IsNull(row, column) ? "NULL" : std::string(result.Value(row, column)));
    }
    return rows;
  }

  TPostgresConnection connection;
  // Declared after the connection because members are built in declaration order, so the
  // connection already exists when the dictionary is handed it.
  TPostgresDBDictionary dictionary{connection};
  const TPostgresDBHelper dialect;
};

TEST_F(PostgresCatalogue, SchemasTablesViewsColumnsKeysAndIndexes) {
  connection.Exec(
      "create schema sales;"
      "create table sales.lines (order_id integer not null, line_no smallint, item varchar(40) default 'n/a', "
      "  price numeric(10,2), note text, weight double precision, primary key (order_id, line_no));"
      "create unique index ux_item on sales.lines (item);"
      "create index ix_price_note on sales.lines (price, note);"
      "create index ix_expression on sales.lines (lower(note));"
      "create table sales.counters (id bigint generated always as identity primary key, label text);"
      "create table sales.legacy (id serial primary key);"
      "create view sales.big_lines as select * from sales.lines where price > 100;"
      "create table public.elsewhere (x int)");
  // Only user schemas come back, sorted; the server's own schemas are left out.
  EXPECT_EQ(dictionary.GetSchemaNames(), (Names{"public", "sales"}));
  EXPECT_EQ(dictionary.GetDefaultSchema(), "public");
  EXPECT_TRUE(dictionary.HasSchemas());
  // Tables are listed by name, not in creation order, and the view appears only among the views.
  EXPECT_EQ(dictionary.GetTableNames("sales"), (Names{"counters", "legacy", "lines"}));
  EXPECT_EQ(dictionary.GetViewNames("sales"), (Names{"big_lines"}));
  EXPECT_EQ(dictionary.GetTableNames("public"), (Names{"elsewhere"}));

  const TTableInfo info = dictionary.GetTableInfo("sales", "lines");
  // Field names keep the table's column order, unlike the sorted table names.
  EXPECT_EQ(info.FieldNames, (Names{"order_id", "line_no", "item", "price", "note", "weight"}));
  EXPECT_EQ(dictionary.GetFieldNames("sales", "lines"), info.FieldNames);
  // An unknown table yields an empty list rather than an error.
  EXPECT_EQ(dictionary.GetFieldNames("sales", "missing"), Names{});
  EXPECT_EQ(info.FieldTypes, (TNameValueList{{"order_id", "integer"}, {"line_no", "smallint"},
                                             {"item", "varchar(40)"}, {"price", "numeric(10,2)"},
                                             {"note", "text"}, {"weight", "double precision"}}));
  // NotNulls holds -1 for a not-null column and 0 otherwise.
  EXPECT_EQ(info.NotNulls.Value("order_id"), "-1");
  EXPECT_EQ(info.NotNulls.Value("item"), "0");
  EXPECT_EQ(info.DefaultValues.Value("item"), "'n/a'::character varying");
  // Each primary-key column maps to its 1-based place in the key.
  EXPECT_EQ(info.PrimaryKeys, (TNameValueList{{"order_id", "1"}, {"line_no", "2"}}));
  // Indexes are keyed by name in alphabetical order, with their columns comma-joined in index
  // order. The expression index on lower(note) has no plain columns and does not appear.
  EXPECT_EQ(info.IndexColumns, (TNameValueList{{"ix_price_note", "price,note"}, {"lines_pkey", "order_id,line_no"},
                                               {"ux_item", "item"}}));
  EXPECT_EQ(info.IndexTypes.Value("ux_item"), "UNIQUE");
  EXPECT_EQ(info.IndexTypes.Value("ix_price_note"), "NON_UNIQUE");
  // The primary key comes first, then each unique index; the non-unique index is not a key.
  EXPECT_EQ(dictionary.GetUniqueKeys("sales", "lines"), (std::vector<Names>{{"order_id", "line_no"}, {"item"}}));

  // An identity column and a serial column are both reported as auto-increment with -1.
  EXPECT_EQ(dictionary.GetTableInfo("sales", "counters").AutoIncrements, (TNameValueList{{"id", "-1"}}));
  EXPECT_EQ(dictionary.GetTableInfo("sales", "legacy").AutoIncrements, (TNameValueList{{"id", "-1"}}));
  // The database name differs for each test, so the expected caption asks the server for it.
  EXPECT_EQ(dictionary.GetConnectionCaption(),
            "PostgreSQL 127.0.0.1:" + std::to_string(PgCluster::Shared().Port()) + ", database \"" +
                Rows("select current_database()")[0][0] + "\"");
}

// Any name, quoted, reaches the server as it was written and comes back from the catalogue
// the same.
TEST_F(PostgresCatalogue, QuotedNamesRoundTrip) {
  const struct {
    std::string name, quoted;
  } cases[] = {
      {"orders", "\"orders\""},
      {"Order Lines", "\"Order Lines\""},
      {"a\"b", "\"a\"\"b\""},
      {"\"x\"", "\"x\""},  // already quoted
      {"x\"; drop table t; --", "\"x\"\"; drop table t; --\""},
      {"Größe", "\"Größe\""},
      {"O'Brien", "\"O'Brien\""},
  };
  // QuoteName wraps a name in double quotes and doubles each quote inside it, so a"b becomes
  // "a""b". A name already wrapped in quotes is returned as it is.
  for (const auto& c : cases) EXPECT_EQ(dialect.QuoteName(c.name), c.quoted) << c.name;
  EXPECT_EQ(dialect.GetQualifiedName("sales", "Order Lines"), "\"sales\".\"Order Lines\"");
  EXPECT_EQ(dialect.AddRowLimit("select * from t", 50), "select * from t limit 50");

  Names created;
  for (const auto& c : cases) {
    // The already-quoted case is skipped: QuoteName keeps its quotes as delimiters, so the server
    // would store x and a lookup by the quoted name would miss it.
    if (c.name.front() == '"') continue;
    // Each odd name, including one holding a quote, a semicolon and a comment marker, must create
    // a table whose only column has that same name.
    connection.Exec("create table " + dialect.GetQualifiedName("public", c.name) + " (" + dialect.QuoteName(c.name) +
                    " int)");
    created.push_back(c.name);
    EXPECT_EQ(dictionary.GetTableInfo("public", c.name).FieldNames, Names{c.name});
  }
  // GetTableNames returns names sorted, so the created list is sorted the same way before
  // comparing.
  std::sort(created.begin(), created.end());
  EXPECT_EQ(dictionary.GetTableNames("public"), created);
}

// The upsert replaces the row whose update key equals the row's: on a composite key, with
// a unique key beside it, and with nothing left to update.
TEST_F(PostgresCatalogue, UpsertReplacesTheRowOfTheUpdateKey) {
  // The key list "a, b" is split and trimmed, lines end in CR LF, and only the non-key column c is
  // set from EXCLUDED on conflict.
  EXPECT_EQ(dialect.BuildUpsertSql("s", "t", "a, b", {"a", "b", "c"}, {":p_a_0", ":p_b_0", ":p_c_0"}),
            "INSERT INTO \"s\".\"t\" (\"a\",\"b\",\"c\")\r\nVALUES (:p_a_0,:p_b_0,:p_c_0)\r\n"
            "ON CONFLICT (\"a\",\"b\") DO UPDATE SET \"c\" = EXCLUDED.\"c\"");
  connection.Exec("create table t (a int, b int, c text, primary key (a, b));"
                  "insert into t values (1, 1, 'old'), (1, 2, 'kept')");
  const std::string upsert = dialect.BuildUpsertSql("public", "t", "a,b", {"a", "b", "c"}, {"$1", "$2", "$3"});
  // Key (1,1) already holds old, so this call replaces c with new while (1,2) keeps its value.
  connection.ExecParams(upsert, {std::string("1"), std::string("1"), std::string("new")});
  // A nullopt parameter is sent as NULL, so the new row (2,1) holds NULL in c.
  connection.ExecParams(upsert, {std::string("2"), std::string("1"), std::nullopt});
  EXPECT_EQ(Rows("select a, b, c from t order by a, b"),
            (std::vector<Names>{{"1", "1", "new"}, {"1", "2", "kept"}, {"2", "1", "NULL"}}));

  // With every column in the key there is nothing to update, so the conflict clause does nothing;
  // inserting (1,1) again still leaves three rows.
  const std::string keysOnly = dialect.BuildUpsertSql("public", "t", "a,b", {"a", "b"}, {"$1", "$2"});
  EXPECT_TRUE(keysOnly.ends_with("ON CONFLICT (\"a\",\"b\") DO NOTHING")) << keysOnly;
  connection.ExecParams(keysOnly, {std::string("1"), std::string("1")});
  EXPECT_EQ(Rows("select count(*) from t"), (std::vector<Names>{{"3"}}));
}

// Create Table proposes the server's own types for each field type, and the table it
// creates holds them.
TEST_F(PostgresCatalogue, CreateTableGuessesTheServersTypes) {
  TFieldTypeNameMap types;
  // Selects the postgres kind so GetColumnType answers with this server's type names.
  types.SelectDatabase("postgres");
  const std::pair<const char*, const char*> guesses[] = {
      {"ftInteger", "integer"},   {"ftLargeint", "bigint"},        {"ftBCD", "numeric"},
      {"ftFloat", "double precision"}, {"ftString", "varchar(255)"}, {"ftMemo", "text"},
      {"ftBoolean", "boolean"},   {"ftDate", "date"},             {"ftDateTime", "timestamp"},
      {"ftTime", "time"},         {"ftBlob", "bytea"},
  };
  TTableInfo info;
  info.Schema = "public";
  info.TableName = "Guessed Types";
  for (const auto& [fieldType, columnType] : guesses) {
    EXPECT_EQ(types.GetColumnType(fieldType), columnType) << fieldType;
    // Each guessed type becomes a column named c_ plus its field type, so it can be found again
    // after the table is read back.
    info.FieldNames.push_back(std::string("c_") + fieldType);
    info.FieldTypes.SetValue(info.FieldNames.back(), types.GetColumnType(fieldType));
  }
  info.FieldNames.push_back("id");
  info.FieldTypes.SetValue("id", "INTEGER");
  // The -1 values mark id as primary key and auto-increment in the input. Read back, the catalogue
  // gives the key place, 1, instead.
  info.PrimaryKeys.SetValue("id", "-1");
  info.AutoIncrements.SetValue("id", "-1");
  // The index is given as ix_date; the creator appends the table's name to it, as the final check
  // shows.
  info.IndexColumns.SetValue("ix_date", "c_ftDate");
  info.IndexTypes.SetValue("ix_date", "NON_UNIQUE");

  TPostgresTableCreator creator;
  creator.SetTableInfo(&info);
  // BuildSql must run before Statement and IndexStatements are read. The table is created first
  // because each index statement refers to it.
  creator.BuildSql();
  connection.Exec(creator.Statement());
  for (const std::string& index : creator.IndexStatements()) connection.Exec(index);

  const TTableInfo created = dictionary.GetTableInfo("public", "Guessed Types");
  // Types read back must equal the guesses, so the server stored each one unchanged, varchar(255)
  // included.
  for (const auto& [fieldType, columnType] : guesses)
    EXPECT_EQ(created.FieldTypes.Value(std::string("c_") + fieldType), columnType) << fieldType;
  EXPECT_EQ(created.AutoIncrements, (TNameValueList{{"id", "-1"}}));
  EXPECT_EQ(created.PrimaryKeys, (TNameValueList{{"id", "1"}}));
  // Index names carry the table's name without blanks; unquoted, the server folds them.
  EXPECT_EQ(created.IndexColumns.Value("ix_date_guessedtypes"), "c_ftDate");
}

// Foreign type names map to the server's own, while names the server already knows are kept as
// written, case included.
TEST(PostgresTableCreator, TypesOfOtherKindsBecomeTheServersOwn) {
  const TPostgresTableCreator creator;
  const std::pair<const char*, const char*> cases[] = {
      {"DATETIME", "timestamp"}, {"double", "double precision"}, {"BLOB", "bytea"}, {"CLOB", "text"},
      {"NVARCHAR(80)", "varchar(80)"}, {"NCHAR(3)", "char(3)"}, {"tinyint", "smallint"},
      {"VARCHAR(20)", "VARCHAR(20)"}, {"NUMERIC(12,3)", "NUMERIC(12,3)"}, {"timestamp", "timestamp"},
  };
  for (const auto& [type, server] : cases) EXPECT_EQ(creator.ConvertColumnType(type), server) << type;
  EXPECT_TRUE(creator.IsLobType("bytea"));
  // A 70-character name is cut to 63, the server's limit on identifier length.
  EXPECT_EQ(creator.NormalizeTableName(std::string(70, 'x')).size(), 63u);
}

}  // namespace
}  // namespace pentra
