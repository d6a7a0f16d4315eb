// The statements that write a row, the parameter names, and the literals of the script writer.
#include <gtest/gtest.h>

#include "app/Error.h"
#include "db/TableStruct.h"
#include "engine/SqlCreator.h"

namespace pentra {
namespace {

struct Table {
  Table(std::vector<std::string> fields, std::string mode, std::string key = "") {
    tableStruct.SetDBType("Sqlite");
    tableStruct.SetTableName("T");
    tableStruct.FieldNames() = std::move(fields);
    tableStruct.SetImportMode(std::move(mode));
    tableStruct.SetUpdateKey(std::move(key));
    creator.SetTableStruct(&tableStruct);
  }
  // The statement as a writer gets it when it starts.
  std::string WriteSql() {
    creator.Prepare();
    return creator.GetWriteSql();
  }
  TTableStruct tableStruct;
  TSqlCreator creator;
};

TEST(SqlCreator, WriteStatementPerMode) {
  struct Case {
    const char* mode;
    const char* sql;
  };
  for (const Case c : {
           Case{"Append", "insert into [T] ([ID],[NAME],[CITY]) \r\n  values (:p_ID_0,:p_NAME_0,:p_CITY_0) "},
           Case{"Replace", "insert into [T] ([ID],[NAME],[CITY]) \r\n  values (:p_ID_0,:p_NAME_0,:p_CITY_0) "},
           Case{"Update", "update [T] set [NAME]=:p_NAME_0,[CITY]=:p_CITY_0\r\nwhere [ID]=:p_ID_0 "},
           Case{"Upsert", "INSERT OR REPLACE INTO [T] ([ID],[NAME],[CITY])\r\nVALUES (:p_ID_0,:p_NAME_0,:p_CITY_0)"},
       }) {
    Table table({"ID", "NAME", "CITY"}, c.mode, "id");
    EXPECT_EQ(table.WriteSql(), c.sql) << c.mode;
  }
  Table table({"ID"}, "Append");
  EXPECT_EQ(table.creator.GetDeleteSql(), "delete from [T]");
}

TEST(SqlCreator, UpdateWhoseKeyIsNoWriteFieldIsRefused) {
  for (const char* key : {"", "CODE"}) {
    Table table({"ID", "NAME"}, "update", key);
    try {
      table.WriteSql();
      FAIL() << "no error for key " << key;
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("\"") + key + "\""), std::string::npos) << e.what();
    }
  }
}

TEST(SqlCreator, ParameterNamesAreUniqueAndEachGetsItsOwnLiteral) {
  Table table({"A B", "A.B", "[Sum]"}, "Append");
  const std::string sql = table.WriteSql();
  EXPECT_EQ(table.creator.ParamName(0), "p_A_B_0");
  EXPECT_EQ(table.creator.ParamName(1), "p_A_B_0_001");
  EXPECT_EQ(sql, "insert into [T] ([A B],[A.B],[Sum]) \r\n  values (:p_A_B_0,:p_A_B_0_001,:p__Sum__0) ");
  std::string statement = table.creator.LiteralSql(sql, 0, "first");
  statement = table.creator.LiteralSql(statement, 1, "it's");
  statement = table.creator.LiteralSql(statement, 2, "null");
  EXPECT_EQ(statement, "insert into [T] ([A B],[A.B],[Sum]) \r\n  values ('first','it''s',null) ");
}

TEST(SqlCreator, LiteralsByFieldClass) {
  struct Case {
    int column;
    const char* value;
    const char* literal;
  };
  for (const Case c : {Case{0, "1900-01-01", "null"}, Case{0, "", "null"}, Case{1, "n/a", "null"}, Case{1, "(1234)", "1234"},
                       Case{1, "$12.5", "12.5"}, Case{2, "NONE", "null"}, Case{2, "a\r\nb", "'a\r\nb'"}}) {
    Table fresh({"D", "N", "S"}, "Append");
    fresh.tableStruct.SetFieldType("D", TFieldType::ftDateTime);
    fresh.tableStruct.SetFieldType("N", TFieldType::ftFloat);
    fresh.tableStruct.SetFieldType("S", TFieldType::ftString);
    fresh.tableStruct.DateFormats().SetValue("D", "yyyy-mm-dd");
    fresh.tableStruct.NullMarkers().SetValue("S", "none");
    const std::string statement = fresh.creator.LiteralSql(fresh.WriteSql(), c.column, c.value);
    const std::string param = ":" + fresh.creator.ParamName(c.column);
    EXPECT_NE(statement.find(c.literal), std::string::npos) << c.value << " -> " << statement;
    EXPECT_EQ(statement.find(param + ","), std::string::npos) << statement;
  }
}

}  // namespace
}  // namespace pentra
