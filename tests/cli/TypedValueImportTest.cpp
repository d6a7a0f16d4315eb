// Numbers, yes/no words and dates through the whole import, file to table: each value is
// read by its own form, the column's evidence decides only what a value cannot tell, and a
// value the column cannot hold fails its row into the bad-row file, naming the column, the
// value and the form expected, unless the session keeps such values as they came.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TypedValueFixture.h"

namespace pentra::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Each Import call writes a fresh values<n> session, source and database, so calls within one test
// never share a table.
class TypedValueImportTest : public TypedValueFixture {};

// Each case gives the values fed to one column of a type and the quote() of each stored value, or
// "failed" for a row sent to the bad-row file.
TEST_F(TypedValueImportTest, EveryValueIsReadByItsOwnFormAndNeverRescaledFlippedOrReinterpreted) {
  struct Case {
    const char* type;
    std::vector<std::string> values;
    std::vector<std::string> stored;
  };
  // "1,234.56" has a comma before a point, so the comma groups thousands: 1234.56. Once "12.5"
  // shows a decimal point, "1,5" fails. "ABC" and "1A" are read as hexadecimal: 10·256 + 11·16 +
  // 12 = 2748, and 16 + 10 = 26. A trailing minus or parentheses make a value negative, so
  // "12.50-" gives -12.5 and "(12)" gives -12.0.
  const Case cases[] = {
      {"DOUBLE", {"1,234.56", "99.90", "5"}, {"1234.56", "99.9", "5.0"}},
      {"DOUBLE", {"99.90", "1,234.56"}, {"99.9", "1234.56"}},
      {"DOUBLE", {"12.5", "1,5"}, {"12.5", "failed"}},
      {"DOUBLE", {"1E5", "2.5E-3", "1e3"}, {"100000.0", "0.0025", "1000.0"}},
      {"DOUBLE", {"ABC", "12"}, {"2748.0", "12.0"}},
      {"DOUBLE", {"1.234,56", "7,5"}, {"1234.56", "7.5"}},
      {"DOUBLE", {"1,234"}, {"1234.0"}},  // the C locale's decimal point decides
      {"DOUBLE", {"12.50-", "0.5-", "100-"}, {"-12.5", "-0.5", "-100.0"}},
      {"DOUBLE", {"(5.00)", "(12)"}, {"-5.0", "-12.0"}},
      {"DOUBLE", {"$100", "$1,234", "-$5"}, {"100.0", "1234.0", "-5.0"}},
      {"DOUBLE", {"1.500", "2.750.000"}, {"1500.0", "2750000.0"}},
      {"INTEGER", {"12345678901234567890"}, {"failed"}},
      {"BIGINT", {"12345678901234567890", "9223372036854775807"}, {"failed", "9223372036854775807"}},
      {"INTEGER",
       {"false", "1", "Y", "N", "on", "no", "5", "2", "yes"},
       {"0", "1", "1", "0", "1", "0", "5", "2", "1"}},
      {"BOOLEAN", {"T", "F", "on", "off", "-1", "2"}, {"1", "0", "1", "0", "1", "1"}},
      // the examples of the number rules that hold
      {"REAL", {"1,5", "2"}, {"1.5", "2.0"}},
      {"REAL", {"0,125", "12-", "123"}, {"0.125", "-12.0", "123.0"}},
      {"REAL", {"1,234,567"}, {"1234567.0"}},
      {"REAL", {"$100", "US$100"}, {"100.0", "100.0"}},
      {"INTEGER", {"No", "\u5426", "Yes", "\u662f"}, {"0", "0", "1", "1"}},
      {"INTEGER", {"NumberLong(42)", "NumberInt(7)", "1A"}, {"42", "7", "26"}},
  };
  // 12345678901234567890 exceeds 9223372036854775807, the largest value BIGINT keeps, so it fails
  // in both integer types. Words such as "Y", "on" and "no" become 1 or 0, and in BOOLEAN "-1" and
  // "2" both store 1.
  for (const Case& c : cases) {
    EXPECT_EQ(Import(c.type, c.values), c.stored) << c.type << " " << ::testing::PrintToString(c.values);
  }
}

TEST_F(TypedValueImportTest, AValueTheColumnCannotHoldFailsItsRowAndNamesColumnValueAndForm) {
  // With this field item, the empty value, "N/A", "null", "none" and "NaN" store NULL and " 7 "
  // stores 7; only "abc" and "12.5" fail.
  EXPECT_THAT(Import("INTEGER", {"12", "abc", "12.5", "", "N/A", "null", "none", " 7 ", "NaN"}, "",
                     "V*INTEGER**none"),
              ElementsAre("12", "failed", "failed", "NULL", "NULL", "NULL", "NULL", "7", "NULL"));
  EXPECT_EQ(LastRun().exitCode, 1);  // "Partly": rows failed
  const std::vector<std::string> log = LastLog();
  EXPECT_THAT(log, Contains(HasSubstr("Column \"V\": value \"abc\" is not a number")));
  EXPECT_THAT(log, Contains(HasSubstr("Column \"V\": value \"12.5\" is not a whole number")));
  // The file starts with the UTF-8 byte order mark and a header of the selected column names, then
  // holds rows 2 and 3 as quoted CSV with CR LF endings.
  EXPECT_EQ(Read("values1_bad.txt"), "\xEF\xBB\xBF\"id\",\"v\"\r\n\"2\",\"abc\"\r\n\"3\",\"12.5\"\r\n");

  // In this column "1.5" shows a decimal point, so "1,5" is not taken with a decimal comma and
  // fails.
  EXPECT_THAT(Import("REAL", {"abc", "1.5", "1,5"}), ElementsAre("failed", "1.5", "failed"));
  EXPECT_THAT(LastLog(), Contains(HasSubstr("Column \"V\": value \"1,5\" is not a number with a decimal point as the "
                                            "column's value \"1.5\" has")));
}

TEST_F(TypedValueImportTest, AnImpossibleDateFailsItsRow) {
  // 2024 is a leap year, so 29 February is stored; the prefix match leaves whatever follows the
  // date open. 1999-02-30 does not exist and fails, and the empty value gives NULL.
  EXPECT_THAT(Import("DATETIME", {"2024-02-29", "not-a-date", "1999-02-30", ""}, "", "V*DATETIME*yyyy-mm-dd*"),
              ElementsAre(StartsWith("'2024-02-29"), "failed", "failed", "NULL"));
}

TEST_F(TypedValueImportTest, TheSessionMayKeepValuesTheirColumnsCannotHold) {
  const std::string keep = "KeepUnconvertibleValues=1\r\n";
  // With KeepUnconvertibleValues=1 the word is kept as text and the overflowing integer as a
  // floating value beginning 1.234567890123456, so no row fails.
  EXPECT_THAT(Import("INTEGER", {"abc", "12", "12345678901234567890"}, keep),
              ElementsAre("'abc'", "12", StartsWith("1.234567890123456")));
  EXPECT_EQ(LastRun().exitCode, 0);
  EXPECT_FALSE(Exists("values1_bad.txt"));
  EXPECT_THAT(Import("REAL", {"12.5", "1,5", "n.a."}, keep), ElementsAre("12.5", "'1,5'", "'n.a.'"));
  EXPECT_THAT(Import("DATETIME", {"1999-02-30", "not-a-date"}, keep, "V*DATETIME*yyyy-mm-dd*"),
              ElementsAre("'1999-02-30'", "'not-a-date'"));
}

TEST_F(TypedValueImportTest, TheLogNamesEachColumnWithAmbiguousValuesOnceWithTheReadingTaken) {
  // Both commas are followed by three digits and "12" has no comma, so nothing settles the reading
  // and the system's decimal point is taken.
  EXPECT_THAT(Import("REAL", {"1,234", "5,678", "12"}), ElementsAre("1234.0", "5678.0", "12.0"));
  const std::vector<std::string> log = LastLog();
  const auto ambiguous = std::count_if(log.begin(), log.end(), [](const std::string& line) {
    return line.find("can be read with thousands separators or with a decimal mark") != std::string::npos;
  });
  EXPECT_EQ(ambiguous, 1);
  EXPECT_THAT(log, Contains(HasSubstr("Column \"V\": \"1,234\" can be read with thousands separators or with a "
                                      "decimal mark; read as 1234 with a decimal point, the system's decimal mark")));

  // "2,5" has one digit after its comma, which only a decimal comma explains, so "1,234" is read
  // as 1.234 as well.
  EXPECT_THAT(Import("REAL", {"1,234", "2,5"}), ElementsAre("1.234", "2.5"));
  EXPECT_THAT(LastLog(), Contains(HasSubstr("read as 1.234 with a decimal comma as the column's value \"2,5\" shows")));
}

// The first rows a column's evidence comes from are the rows of the source column the table
// column is fed from, however the columns are selected.
TEST_F(TypedValueImportTest, EvidenceComesFromTheSelectedColumn) {
  Sql("picked.db", "create table t (ID INTEGER, V REAL)");
  // Columns=1|3 feeds V from the third child, v; the second child, note, is not imported.
  const std::string source = Write("picked.xml", "<rows><row><id>1</id><note>2,5</note><v>1,234</v></row>"
                                                 "<row><id>2</id><note>x</note><v>5</v></row></rows>");
  const std::string session =
      Write("picked.xif", "[Load]\r\nConvertType=XmlToTable\r\nSourceType=Xml\r\nDestType=Table\r\nSourceFile=" +
                              source + "\r\nDataItem=<rows>|<row>\r\nSublevel=1\r\nColumns=1|3\r\n"
                              "SelectedColumnNames=id|v\r\nMapColumns=1\r\nDestTable=t\r\nLoadType=0\r\n"
                              "DestFields=ID*INTEGER**|V*REAL**\r\n[TargetDB]\r\nDatabase=" + Path("picked.db") + "\r\n");
  const CliResult run = Run({"session=" + session, "logfile=" + Path("picked.log")});
  EXPECT_EQ(run.exitCode, 0) << Read("picked.log");
  // the note's decimal comma is no evidence of V's: the locale reads "1,234"
  EXPECT_THAT(Rows("picked.db", "select ID, quote(V) from t order by ID"), ElementsAre("1|1234.0", "2|5.0"));
}

// The SQL script holds what the table would: the same reading, the same failures.
TEST_F(TypedValueImportTest, TheSqlScriptReadsNumbersAsTheTableDoes) {
  const std::string script = "SaveToSql=1\r\nSaveToSqlFile=" + Path("out.sql") + "\r\nSqlToSqlEncoding=UTF-8\r\n";
  RunSession(WriteImportSession("REAL", {"1,234.56", "(5)", "12.50-", "abc", "1,5"}, script));
  // Rows 4 and 5 fail, giving code 1, and the table is left with no rows while the script gets the
  // readable ones.
  EXPECT_EQ(LastRun().exitCode, 1);
  EXPECT_EQ(Rows(LastDatabase(), "select count(*) from t"), std::vector<std::string>{"0"});
  const std::string sql = Read("out.sql");
  EXPECT_THAT(sql, HasSubstr("values (1,1234.56)"));
  // In the script "(5)" becomes -5 and "12.50-" becomes -12.50, keeping the digits as the source
  // wrote them.
  EXPECT_THAT(sql, HasSubstr("values (2,-5)"));
  EXPECT_THAT(sql, HasSubstr("values (3,-12.50)"));
  EXPECT_THAT(sql, Not(HasSubstr("values (4,")));
  EXPECT_THAT(sql, Not(HasSubstr("values (5,")));
  EXPECT_THAT(Read("values1_bad.txt"), HasSubstr("\"4\",\"abc\"\r\n\"5\",\"1,5\"\r\n"));
}

}  // namespace
}  // namespace pentra::testing
