// The statements that write a row, the parameter names, and the literals of the script writer.
#include <gtest/gtest.h>

#include "app/Error.h"
#include "engine/ImportPlan.h"
#include "engine/SqlCreator.h"
#include "values/UnconvertibleValue.h"

namespace pentra {
namespace {

// Builds the plan source of a Sqlite table T from its fields, its write mode and its update key. A
// field with no SetFieldType gets no typed column entry.
struct Table {
  Table(std::vector<std::string> fields, std::string mode, std::string key = "") {
    source.dbType = "Sqlite";
    source.table = "T";
    source.fields = std::move(fields);
    source.loadType = std::move(mode);
    source.updateKey = std::move(key);
  }
  void SetFieldType(const std::string& field, TFieldType type) { source.tableColumns.push_back({field, type, ""}); }
  // The statement as a writer gets it when it starts.
  std::string WriteSql() {
    // The creator must be prepared with the plan before ParamName, Literal or SplitAtParameters
    // are used, so every test calls WriteSql first.
    plan = MakeImportPlan(source);
    creator.Prepare(plan);
    return plan.WriteSql();
  }
  TImportPlanSource source;
  TImportPlan plan;
  TSqlCreator creator;
};

// The statement with each column's literal in its parameter's place, as the script writer
// puts them.
std::string Assembled(TSqlCreator& creator, const std::string& sql, const std::vector<std::string>& values) {
  // Each part is text followed, when part.column >= 0, by a parameter reference; the value at that
  // column's index is put there as a literal.
  std::string statement;
  for (const TSqlCreator::TStatementPart& part : creator.SplitAtParameters(sql)) {
    statement += part.text;
    if (part.column >= 0) statement += creator.Literal(part.column, values[static_cast<size_t>(part.column)]);
  }
  return statement;
}

TEST(SqlCreator, WriteStatementPerMode) {
  struct Case {
    const char* mode;
    const char* sql;
  };
  for (const Case c : {
           // Parameters are named :p_<field>_0. Update sets the non-key fields and matches the key
           // in its where clause: the key "id" matches the field "ID".
           Case{"Append", "insert into [T] ([ID],[NAME],[CITY]) \r\n  values (:p_ID_0,:p_NAME_0,:p_CITY_0) "},
           Case{"Replace", "insert into [T] ([ID],[NAME],[CITY]) \r\n  values (:p_ID_0,:p_NAME_0,:p_CITY_0) "},
           Case{"Update", "update [T] set [NAME]=:p_NAME_0,[CITY]=:p_CITY_0\r\nwhere [ID]=:p_ID_0 "},
           Case{"Upsert", "INSERT OR REPLACE INTO [T] ([ID],[NAME],[CITY])\r\nVALUES (:p_ID_0,:p_NAME_0,:p_CITY_0)"},
       }) {
    Table table({"ID", "NAME", "CITY"}, c.mode, "id");
    EXPECT_EQ(table.WriteSql(), c.sql) << c.mode;
  }
  Table table({"ID"}, "Append");
  table.WriteSql();
  // The plan carries a statement that deletes every row of T.
  EXPECT_EQ(table.plan.sql.clear, "delete from [T]");
}

TEST(SqlCreator, UpdateWhoseKeyIsNoWriteFieldIsRefused) {
  // The key is refused both when it is empty and when it is not among the fields, and the message
  // quotes it. The mode here is given in lower case.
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
  // "A B" and "A.B" both reduce to p_A_B_0, so the second one gets the suffix _001, and the
  // brackets of "[Sum]" become underscores.
  EXPECT_EQ(table.creator.ParamName(0), "p_A_B_0");
  EXPECT_EQ(table.creator.ParamName(1), "p_A_B_0_001");
  EXPECT_EQ(sql, "insert into [T] ([A B],[A.B],[Sum]) \r\n  values (:p_A_B_0,:p_A_B_0_001,:p__Sum__0) ");
  // Texts are quoted with the quote doubled, and the text "null" becomes the null keyword.
  EXPECT_EQ(Assembled(table.creator, sql, {"first", "it's", "null"}), "insert into [T] ([A B],[A.B],[Sum]) \r\n  values ('first','it''s',null) ");
}

TEST(SqlCreator, LiteralsByFieldClass) {
  struct Case {
    int column;
    const char* value;
    const char* literal;
  };
  // The date column turns "00-00-0000" and empty into null. The number column turns "n/a" into
  // null, "(1234)" into -1234 and "$12.5" into 12.5. The null marker "none" also matches "NONE". A
  // CR LF inside a text stays inside the quotes.
  for (const Case c : {Case{0, "00-00-0000", "null"}, Case{0, "", "null"}, Case{1, "n/a", "null"}, Case{1, "(1234)", "-1234"},
                       Case{1, "$12.5", "12.5"}, Case{2, "NONE", "null"}, Case{2, "a\r\nb", "'a\r\nb'"}}) {
    // A new table for each case, so no case's Prepare or formats carry over to the next.
    Table fresh({"D", "N", "S"}, "Append");
    fresh.SetFieldType("D", TFieldType::ftDateTime);
    fresh.SetFieldType("N", TFieldType::ftFloat);
    fresh.SetFieldType("S", TFieldType::ftString);
    fresh.source.dateFormats.SetValue("D", "yyyy-mm-dd");
    fresh.source.nullMarkers.SetValue("S", "none");
    fresh.WriteSql();
    EXPECT_EQ(fresh.creator.Literal(c.column, c.value), c.literal) << c.value;
  }
}

// Hostile values stay values: a number column's text that is no number fails its row, or,
// kept as it came, is quoted; a text holding a parameter reference is not filled in by a
// later column.
TEST(SqlCreator, HostileValuesStayValues) {
  Table table({"N", "S", "T"}, "Append");
  table.SetFieldType("N", TFieldType::ftInteger);
  // With unconvertible values kept, a number column's text that is no number is written as a
  // quoted text instead of failing its row.
  table.creator.SetKeepUnconvertibleValues(true);
  const std::string sql = table.WriteSql();
  EXPECT_EQ(Assembled(table.creator, sql, {"1); DROP TABLE T; --", ":p_T_0 x", "'); DROP TABLE T; --"}),
            "insert into [T] ([N],[S],[T]) \r\n  values ('1); DROP TABLE T; --',':p_T_0 x','''); DROP TABLE T; --') ");
  const struct {
    const char* value;
    const char* literal;  // empty: the row fails
  } numbers[] = {{"12", "12"}, {" -3.5 ", "-3.5"}, {"hello world -", ""}, {"1e3", "1e3"}, {"--", "null"},
                 {"1); DROP TABLE T; --", ""}};
  for (const auto& c : numbers) {
    Table fresh({"N"}, "Append");
    fresh.SetFieldType("N", TFieldType::ftInteger);
    fresh.WriteSql();
    if (*c.literal) {
      EXPECT_EQ(fresh.creator.Literal(0, c.value), c.literal) << c.value;
    } else {
      EXPECT_THROW(fresh.creator.Literal(0, c.value), UnconvertibleValue) << c.value;
    }
  }
}

// A parameter-like text inside a quoted name is no reference.
TEST(SqlCreator, QuotedNamesAreNotCutAtParameters) {
  // The field name holds the text of b's parameter, but inside brackets it is part of a name, so
  // it is not replaced by b's value.
  Table table({"a:p_b_0", "b"}, "Append");
  const std::string sql = table.WriteSql();
  EXPECT_EQ(Assembled(table.creator, sql, {"1", "2"}), "insert into [T] ([a:p_b_0],[b]) \r\n  values ('1','2') ");
}

}  // namespace
}  // namespace pentra
