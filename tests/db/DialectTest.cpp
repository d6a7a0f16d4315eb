/*
 * Tests the SQLite texts of TSqliteDBHelper, the parameter-name rules and the field-type classes.
 * QuoteName puts a name in brackets unless the name holds a closing bracket; then it uses double
 * quotes and doubles any double quote inside. BuildParamName turns a field name into p_, a cleaned
 * body of at most 26 chars and _0. NextUniqueName adds or bumps a three-digit suffix within a
 * length limit. FieldTypeOfDeclaredType maps a declared column type to a field type, falling back
 * to ftString.
 */
#include <gtest/gtest.h>

#include "db/FieldType.h"
#include "db/ParamNames.h"
#include "db/SqliteDBHelper.h"

namespace pentra {
namespace {

TEST(SqliteDBHelper, QuoteName) {
  const TSqliteDBHelper helper;
  const struct {
    std::string name, quoted;
  } cases[] = {
      {"orders", "[orders]"},
      {"Order Lines", "[Order Lines]"},
      {"", "[]"},
      {"[x]", "[x]"},                 // already quoted
      {"a[b", "[a[b]"},               // SQLite reads up to the first "]"
      {"a]b", "\"a]b\""},             // cannot stand between brackets
      {"x]; drop table t; --", "\"x]; drop table t; --\""},
      {"a]\"b", "\"a]\"\"b\""},
      {"O'Brien", "[O'Brien]"},
  };
  for (const auto& c : cases) EXPECT_EQ(helper.QuoteName(c.name), c.quoted) << c.name;
}

TEST(SqliteDBHelper, DialectTexts) {
  const TSqliteDBHelper helper;
  // Single quotes are doubled, but no surrounding quotes are added.
  EXPECT_EQ(helper.QuoteStringLiteral("it's 'x'"), "it''s ''x''");
  EXPECT_EQ(helper.AddRowLimit("select * from [t]", 50), "select * from [t] limit 50");
  EXPECT_EQ(helper.GetParamRef("p_id_0", "ftInteger"), ":p_id_0");
  EXPECT_EQ(helper.GetLobParamRef("p_text_0", "ftMemo"), ":p_text_0");
  EXPECT_EQ(helper.GetCommitInterval(), 1000);
  EXPECT_TRUE(helper.UsesTransactions());
  EXPECT_EQ(helper.GetStringToDateFunction(TFieldType::ftDate), "");
  // The name is trimmed, and an empty schema leaves out the schema part.
  EXPECT_EQ(helper.GetQualifiedName("", " Order Lines "), "[Order Lines]");
  EXPECT_EQ(helper.GetQualifiedName("main", "t"), "[main].[t]");
  EXPECT_EQ(helper.QuotedNameList({"a", "b c"}), "[a],[b c]");
  // SQLite writes an upsert as INSERT OR REPLACE, so the key column is not named apart from the
  // column list.
  EXPECT_EQ(helper.BuildUpsertSql("", "orders", "id", {"id", "name"}, {":p_id_0", ":p_name_0"}),
            "INSERT OR REPLACE INTO [orders] ([id],[name])\r\nVALUES (:p_id_0,:p_name_0)");
}

// Text from a slash on is dropped, so Order/Id keeps only Order. Other separators become an
// underscore, CR and LF are removed, and non-ASCII letters are kept.
TEST(ParamNames, BuildParamName) {
  const struct {
    std::string field, param;
  } cases[] = {
      {"Order/Id", "p_Order_0"},
      {"unit price", "p_unit_price_0"},
      {"a.b-c:d\"e\\f?g|h`i~j!k@l#m$n%o^p&q*r(s)t[u]v<w>x'y", "p_a_b_c_d_e_f_g_h_i_j_k_l_m__0"},
      {"line\r\nbreak", "p_linebreak_0"},
      {"a;b,c=d+e", "p_a_b_c_d_e_0"},
      {"Gr\u00f6\u00dfe", "p_Gr\u00f6\u00dfe_0"},
      {std::string(40, 'x'), "p_" + std::string(26, 'x') + "_0"},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildParamName(c.field), c.param) << c.field;
  const std::string forty = BuildParamName("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN");
  // Forty letters are cut the same way, to 26 letters between p_ and _0.
  EXPECT_EQ(forty.size(), 30u);
  EXPECT_TRUE(forty.ends_with("_0"));
}

TEST(ParamNames, UniqueSuffix) {
  // With room left, the suffix _001 is appended, even to a name that already ends in a suffix.
  EXPECT_EQ(NextUniqueName("p_a_0", 30, 4), "p_a_0_001");
  EXPECT_EQ(NextUniqueName("p_a_0_001", 30, 4), "p_a_0_001_001");
  const std::string atMax = std::string(26, 'x') + "_001";
  // At the 30-char limit there is no room to append, so the last four chars are replaced and the
  // numeric suffix goes from 001 to 002.
  EXPECT_EQ(NextUniqueName(atMax, 30, 4), std::string(26, 'x') + "_002");
  // A last part that is not a number is replaced by _001.
  EXPECT_EQ(NextUniqueName(std::string(26, 'x') + "_abc", 30, 4), std::string(26, 'x') + "_001");
  EXPECT_EQ(NextUniqueName("Id", 255, 4), "Id_001");
}

TEST(FieldTypes, ClassesAndDeclaredTypes) {
  using enum TFieldType;
  EXPECT_EQ(FieldTypeName(ftSingle), "ftSingle");
  EXPECT_EQ(FieldTypeFromName("ftTimeStamp"), ftTimeStamp);
  // ftFMTBcd does not count as numeric, while the declared types numeric and decimal below do.
  EXPECT_FALSE(IsNumericType(ftFMTBcd));
  EXPECT_TRUE(IsLobType(ftWideMemo));
  const struct {
    const char* declared;
    bool (*isClass)(TFieldType);
  } cases[] = {
      {"date", IsDateTimeType},    {"DATETIME", IsDateTimeType}, {"Time", IsDateTimeType},
      {"timestamp", IsDateTimeType}, {"integer", IsNumericType}, {"BIGINT", IsNumericType},
      {"numeric", IsNumericType},  {"DECIMAL(10,2)", IsNumericType}, {"real", IsNumericType},
      {"double", IsNumericType},   {"blob", IsBlobType},         {"TEXT", IsClobType},
      {"ntext", IsClobType},       {"clob", IsClobType},
  };
  for (const auto& c : cases) EXPECT_TRUE(c.isClass(FieldTypeOfDeclaredType(c.declared))) << c.declared;
  // Types outside the classes map to single field types, and an empty declared type falls back to
  // ftString.
  EXPECT_EQ(FieldTypeOfDeclaredType("boolean"), ftBoolean);
  EXPECT_EQ(FieldTypeOfDeclaredType("NVARCHAR(255)"), ftWideString);
  EXPECT_EQ(FieldTypeOfDeclaredType(""), ftString);
}

}  // namespace
}  // namespace pentra
