/*
 * Tests TTableStruct's guessing of field types from sample rows, its date format auto-detection
 * and its list of numeric fields. It also covers how TTableCreateHelper maps generic field types
 * to SQLite types, and how TDBTableStruct fills a structure from an SQLite catalogue. Locale facts
 * and the default field type are global settings, so each test that changes them sets them back
 * afterward.
 */
#include <gtest/gtest.h>

#include "TempDatabase.h"
#include "app/Error.h"
#include "app/LocaleFacts.h"
#include "db/DBObjectFactory.h"
#include "db/DBTableStruct.h"
#include "db/DefaultFieldType.h"
#include "db/SqliteLogonRules.h"
#include "db/TableCreateHelper.h"

namespace pentra {
namespace {

using enum TFieldType;

// Wraps each value in its own one-column row.
TSampleRows Column(std::vector<std::string> values) {
  TSampleRows rows;
  for (auto& value : values) rows.push_back({value});
  return rows;
}

// Guesses the type of one column "f" for SQLite from the given rows.
TFieldType DetectedType(const TSampleRows& rows) {
  TTableStruct table;
  table.SetDBType("Sqlite");
  table.FieldNames() = {"f"};
  table.ReadSourceSampleForFieldTypes(rows);
  return table.FieldType("f");
}

TEST(TableStructSamples, FieldTypesFromSamples) {
  SetLocaleFacts(LocaleFacts{});
  // The type must fit every sample in its column. 12345678901 is past the 32-bit range, so it
  // gives ftLargeint, while "1,234.5" and "(7)" still read as numbers. A date with a time gives a
  // timestamp, a column of only empty or N/A values stays a string, and one 300-character value
  // makes the column memo.
  const struct {
    std::vector<std::string> samples;
    TFieldType type;
  } cases[] = {
      {{"1", "2", "3"}, ftInteger},
      {{"1.5", "2"}, ftFloat},
      {{"1", "12345678901"}, ftLargeint},
      {{"1,234.5", "(7)"}, ftFloat},
      {{"2020-01-02", "2020-01-02 03:04:05.123"}, ftTimeStamp},
      {{"2020-01-02"}, ftDateTime},
      {{"20200131", "19991231"}, ftDateTime},
      {{"", "N/A", "n/a"}, ftString},
      {{"abc", "1"}, ftString},
      {{"1", std::string(300, 'x'), "2"}, ftMemo},
  };
  // Streams each case's last sample so that a failure names its case.
  for (const auto& c : cases) EXPECT_EQ(DetectedType(Column(c.samples)), c.type) << c.samples.back();
  LocaleFacts comma;
  comma.decimalSeparator = ",";
  SetLocaleFacts(comma);
  // a value that tells its decimal mark by itself reads so in any locale; the locale decides
  // only a value that cannot tell ("1.500": thousands where the comma marks fractions)
  EXPECT_EQ(DetectedType(Column({"1.5", "2"})), ftFloat);
  EXPECT_EQ(DetectedType(Column({"1,5", "2"})), ftFloat);
  // With the comma as the decimal mark, "1.500" reads as thousands, so the column stays integer.
  EXPECT_EQ(DetectedType(Column({"1.500", "2"})), ftInteger);
  // "12.5" and "1,5" disagree on the decimal mark, so the column falls back to string.
  EXPECT_EQ(DetectedType(Column({"12.5", "1,5"})), ftString);
  SetLocaleFacts(LocaleFacts{});
}

TEST(TableStructSamples, ColumnBeyondTheSampleRowFails) {
  TTableStruct table;
  table.FieldNames() = {"a", "b"};
  table.DateFormats().SetValue("b", "auto detect");
  const TSampleRows rows = {{"1"}};
  try {
    table.ReadSourceSampleForFieldTypes(rows);
    FAIL();
  } catch (const Error& error) {
    // Field b sits at index 1, but the sample row has only one column, so reading throws a message
    // naming both.
    EXPECT_STREQ(error.what(),
                 "TTableStruct.ReadSourceSampleForFieldTypes, FieldName: b FieldIndex: 1 >  Source Column Count: 1 - 1");
  }
  EXPECT_THROW(table.ReadSourceSample(rows), Error);
  EXPECT_THROW(table.ReadSourceSampleForToFile(rows), Error);
}

TEST(TableStructSamples, AutoDetectFormatsAndNumericFields) {
  TTableStruct table;
  table.SetDBType("Sqlite");
  table.FieldNames() = {"when", "amount", "count", "name"};
  table.DateFormats().SetValue("when", "Auto Detect");
  EXPECT_TRUE(table.HasAutoDetectFormats());
  const TSampleRows rows = {{"2020-01-02", "1.5", "1", "x"}, {"2020-01-03", "N/A", "2", "y"}};
  table.ReadSourceSample(rows);
  // Reading the samples replaces "Auto Detect" with the detected format, after which no
  // auto-detect format remains.
  EXPECT_EQ(table.DateFormats().Value("when"), "yyyy-mm-dd");
  EXPECT_FALSE(table.HasAutoDetectFormats());
  table.ReadSourceSampleForToFile(rows);
  EXPECT_EQ(table.DateFormats().Value("when"), "yyyy-mm-dd");
  // "N/A" in amount does not stop it being numeric, and name, holding letters, is left out.
  EXPECT_EQ(table.NumericFields(), (std::vector<std::string>{"amount", "count"}));
}

TEST(FieldTypeMapping, SqliteMapAndDefaultFieldType) {
  TTableCreateHelper helper;
  const TNameValueList types = {{"a", "ftString"}, {"b", "ftMemo"}, {"c", "ftDateTime"}, {"d", "ftTimeStamp"},
                                {"e", "ftInteger"}, {"f", "ftFloat"}, {"g", "ftLargeint"}, {"h", "ftCursor"}};
  helper.MapFieldTypes(types, "Sqlite");
  EXPECT_EQ(helper.MappedColumns,
            (TNameValueList{{"a", "varchar(255)"}, {"b", "text"}, {"c", "datetime"}, {"d", "timestamp"},
                            {"e", "integer"}, {"f", "double"}, {"g", "bigint"}, {"h", "varchar(255)"}}));
  // With the setting TEXT, only the string type maps to TEXT while ftInteger keeps integer.
  SetDefaultFieldTypeSetting("TEXT");
  helper.MapFieldTypes(types, "Sqlite");
  SetDefaultFieldTypeSetting("");
  EXPECT_EQ(helper.MappedColumns.Value("a"), "TEXT");
  EXPECT_EQ(helper.MappedColumns.Value("e"), "integer");
  helper.MapFieldTypes(types, "Oracle");
  // For Oracle, the helper gives no type for a.
  EXPECT_EQ(helper.MappedColumns.Value("a"), "");
}

TEST(DBTableStruct, FillStructFromTheCatalogue) {
  test::TTempFolder folder;
  const std::string path = folder.File("d.db");
  CreateSqliteFile(path);
  TDBObjectFactory factory("Sqlite");
  factory.GetLogon().LogonFromCommandLine({{"sqlite_database", path}});
  factory.GetSqlExecutor().Execute(
      "create table [Order Lines] (id integer, price DECIMAL(10,2), at datetime, note text, pic blob, ok boolean)");
  TDBTableStruct table;
  table.SetFactory(&factory);
  EXPECT_EQ(table.DBType(), "Sqlite");
  table.SetTableName("Order Lines");
  table.FillStruct();
  EXPECT_EQ(table.FieldNames(), (std::vector<std::string>{"id", "price", "at", "note", "pic", "ok"}));
  EXPECT_EQ(table.DBFieldNames(), table.FieldNames());
  // The declared type comes back lowercased.
  EXPECT_EQ(table.DeclaredTypes().Value("price"), "decimal(10,2)");
  EXPECT_TRUE(IsNumericType(table.FieldType("price")));
  EXPECT_TRUE(table.IsDateTimeField("at"));
  EXPECT_TRUE(IsClobType(table.FieldType("note")));
  EXPECT_TRUE(IsBlobType(table.FieldType("pic")));
  EXPECT_EQ(table.FieldType("ok"), ftBoolean);
  table.SetTableName("missing");
  // Filling from a table that does not exist throws.
  EXPECT_THROW(table.FillStruct(), Error);
}

}  // namespace
}  // namespace pentra
