// The self-contained options records: keys, defaults, fallbacks and comparisons.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "app/Error.h"
#include "session/ConvertMiscOptions.h"
#include "session/ConvertRowsSelectOptions.h"
#include "session/ConvertTypeOptions.h"
#include "session/DestOptions.h"
#include "session/DestSchemaOptions.h"
#include "session/DestTableOptions.h"

namespace pentra {
namespace {

using testing::TempDir;

TEST(ConvertTypeOptionsTest, TypeKeySplitsAtFirstToAndDecidesTheKind) {
  // The key splits at its first "To": source XmlSet, dest Table; a set source with a single
  // destination is N To 1.
  const auto nTo1 = TConvertTypeOptions::CreateFromTypeKey("XmlSetToTable");
  EXPECT_EQ(nTo1.SourceType, "XmlSet");
  EXPECT_EQ(nTo1.DestType, "Table");
  EXPECT_TRUE(nTo1.IsNToOne());
  EXPECT_FALSE(nTo1.IsOneToOne());
  // ItemTypeOf drops the Set ending, giving the type of each item.
  EXPECT_EQ(TConvertTypeOptions::ItemTypeOf(nTo1.SourceType), "Xml");

  const auto oneTo1 = TConvertTypeOptions::CreateFromTypeKey("XmlToTable");
  EXPECT_EQ(oneTo1.SourceType, "Xml");
  EXPECT_TRUE(oneTo1.IsOneToOne());

  const auto nToN = TConvertTypeOptions::CreateFromTypeKey("XmlSetToTableSet");
  EXPECT_TRUE(nToN.IsNToN());
  // A single source into a table set is no known kind, so all three kind tests are false.
  const auto invalid = TConvertTypeOptions::CreateFromTypeKey("XmlToTableSet");
  EXPECT_FALSE(invalid.IsOneToOne() || invalid.IsNToOne() || invalid.IsNToN());
}

TEST(ConvertTypeOptionsTest, SessionFileGivesTypeOnlyWithSourceAndDestType) {
  TempDir dir;
  // The section name matches in any case, and a blank line before it is allowed.
  const auto typed = dir.Write("a.xif", "\r\n[LOAD]\r\nConvertType=XmlToTable\r\nSourceType=Xml\r\nDestType=Table\r\n"
                                        "SourceStoreType=Url\r\n");
  const auto options = TConvertTypeOptions::CreateFromSessionFile(typed);
  ASSERT_TRUE(options.has_value());
  EXPECT_EQ(options->SourceStoreType, "Url");

  // Without SourceType and DestType keys no options are made, even with a ConvertType.
  const auto untyped = dir.Write("b.xin", "[Load]\r\nConvertType=XmlSetToTable\r\n");
  EXPECT_FALSE(TConvertTypeOptions::CreateFromSessionFile(untyped).has_value());
  // Keys outside any section are not read.
  const auto noSection = dir.Write("c.xif", "ConvertType=XmlToTable\r\n");
  EXPECT_FALSE(TConvertTypeOptions::CreateFromSessionFile(noSection).has_value());

  TConvertTypeOptions storeOnly;
  // LoadSourceStoreType reads only the store type and leaves ConvertType empty.
  storeOnly.LoadSourceStoreType(typed);
  EXPECT_EQ(storeOnly.SourceStoreType, "Url");
  EXPECT_TRUE(storeOnly.ConvertType.empty());
}

TEST(ConvertTypeOptionsTest, CopyFillsEmptyTypesFromTheKey) {
  TConvertTypeOptions options;
  options.ConvertType = "XmlSetToTable";
  options.SourceStoreType = "File";
  // Copy fills the empty SourceType and DestType by splitting ConvertType and keeps the store
  // type.
  const TConvertTypeOptions copy = options.Copy();
  EXPECT_EQ(copy.SourceType, "XmlSet");
  EXPECT_EQ(copy.DestType, "Table");
  EXPECT_EQ(copy.SourceStoreType, "File");
  EXPECT_EQ(copy.TypeText(), "ConvertType: XmlSetToTable, SourceType: XmlSet, DestType: Table, SourceStoreType: File");
}

TEST(DestTableOptionsTest, LoadTypeDefaultsAndEmptyModeSavesAsReplace) {
  TempDir dir;
  const auto file = dir.Write("s.xif", "[Load]\r\nDestTable=t\r\n");
  TDestTableOptions loaded;
  loaded.LoadFromFile(file, "Load");
  // A missing LoadType key loads as Append.
  EXPECT_EQ(loaded.LoadType, "Append");

  TDestTableOptions fresh;
  fresh.SaveToFile(file, "Load");
  // Saving an empty mode writes the code 1 and sets the object's own LoadType to Replace.
  EXPECT_EQ(fresh.LoadType, "Replace");
  EXPECT_NE(dir.Read("s.xif").find("LoadType=1\r\n"), std::string::npos);
}

TEST(DestTableOptionsTest, UnknownLoadTypeKeepsTheMode) {
  TempDir dir;
  const auto file = dir.Write("s.xif", "[Load]\r\nLoadType=7\r\n");
  TDestTableOptions options;
  options.LoadType = "Upsert";
  options.LoadFromFile(file, "Load");
  // Code 7 maps to no mode, so the mode set before loading stays.
  EXPECT_EQ(options.LoadType, "Upsert");
}

TEST(DestTableOptionsTest, UpdateKeyLineOutlivesASwitchToAppend) {
  TempDir dir;
  const auto file = dir.Path("s.xif");
  TDestTableOptions options;
  options.DestTable = "orders";
  options.LoadType = "Update";
  options.UpdateKey = "ID";
  options.SaveToFile(file, "Load");
  options.LoadType = "Append";
  options.SaveToFile(file, "Load");
  // Switching to Append does not remove the UpdateKey line, and loading reads it back.
  EXPECT_NE(dir.Read("s.xif").find("UpdateKey=ID\r\n"), std::string::npos);

  TDestTableOptions loaded;
  loaded.LoadFromFile(file, "Load");
  EXPECT_EQ(loaded.LoadType, "Append");
  EXPECT_EQ(loaded.UpdateKey, "ID");
}

TEST(DestTableOptionsTest, OlderTableAndSchemaKeysAreRead) {
  TempDir dir;
  // The empty newer keys DestSchema and DestTable fall back to the older Schema and Table keys.
  const auto file = dir.Write("old.xif", "[Load]\r\nDestSchema=\r\nSchema=main\r\nDestTable=\r\nTable=books\r\n");
  TDestSchemaOptions schema;
  schema.LoadFromFile(file, "Load");
  EXPECT_EQ(schema.DestSchema, "main");
  TDestTableOptions table;
  table.LoadFromFile(file, "Load");
  EXPECT_EQ(table.DestTable, "books");
}

TEST(ConvertMiscOptionsTest, ErrorsToAllowDefaultsTo50OnlyWhenAbsent) {
  TempDir dir;
  TConvertMiscOptions options;
  options.ErrorsToAllow = 7;
  options.LoadFromFile(dir.Write("a.xif", "[Load]\r\nLogFile=x.log\r\n"), "Load");
  // With ErrorsToAllow absent the 7 set before is replaced by 50; present as 0, it stays 0.
  EXPECT_EQ(options.ErrorsToAllow, 50);
  options.LoadFromFile(dir.Write("b.xif", "[Load]\r\nErrorsToAllow=0\r\n"), "Load");
  EXPECT_EQ(options.ErrorsToAllow, 0);
}

TEST(ConvertMiscOptionsTest, LongValuesAreCutAt307200Characters) {
  TempDir dir;
  const std::string value(307201, 'x');
  TConvertMiscOptions options;
  options.LoadFromFile(dir.Write("a.xif", "[Load]\r\nLogFile=" + value + "\r\n"), "Load");
  // A value one character over the limit is cut to 307200 characters.
  EXPECT_EQ(options.LogFile.size(), 307200u);
}

TEST(ConvertRowsSelectOptionsTest, PartWindowAnyCaseAndDefaults) {
  TempDir dir;
  TConvertRowsSelectOptions options;
  options.LoadFromFile(dir.Write("a.xif", "[Load]\r\nLoadRowsType=pART\r\n"), "Load");
  EXPECT_TRUE(options.IsPart());
  // Missing LoadRows and SkipRows load as 0.
  EXPECT_EQ(options.LoadRows, 0);
  EXPECT_EQ(options.SkipRows, 0);
}

TEST(ModelComparisonTest, EveryPersistedValueCounts) {
  TConvertRowsSelectOptions rows, otherRows;
  EXPECT_TRUE(rows.IsSame(otherRows));
  otherRows.SkipRows = 1;
  EXPECT_FALSE(rows.IsSame(otherRows));
  // A record of another type compares unequal even when both hold defaults.
  EXPECT_FALSE(rows.IsSame(TConvertMiscOptions()));

  TDestTableOptions table, otherTable;
  otherTable.SqlToSqlEncoding = "UTF-8";
  // Even the encoding counts in the comparison.
  EXPECT_FALSE(table.IsSame(otherTable));
}

TEST(DestFieldsTest, ParsesPartsWithTheChosenSeparator) {
  struct Case {
    std::string text;
    std::string name, format, nullIf;
  };
  const Case cases[] = {
      {"A*VARCHAR*N/A", "A", "", "N/A"},                          // three parts: no format
      {"INVDATE*date*yyyy-mm-dd*NULL", "INVDATE", "yyyy-mm-dd", "NULL"},
      {"A,text,,NULL", "A", "", "NULL"},                          // "," without "*"
      {"A#x,text,fmt,NULL", "A#x", "fmt", "NULL"},                // "," wins over "#"
      {"A#text#fmt#NULL", "A", "fmt", "NULL"},
  };
  for (const Case& c : cases) {
    // A text with "*" splits on it; without "*", "," is taken ahead of "#"; the parts are name,
    // type, format and null marker.
    const auto items = TDestOptions::ParseFieldItems(c.text);
    ASSERT_EQ(items.size(), 1u) << c.text;
    EXPECT_EQ(items[0].FieldName, c.name) << c.text;
    EXPECT_EQ(items[0].Format, c.format) << c.text;
    EXPECT_EQ(items[0].NullIf, c.nullIf) << c.text;
  }
}

TEST(DestFieldsTest, AnItemOfFewerThanThreePartsFails) {
  // A trailing "|" leaves an empty last item and "A*text" has two parts; both fail with the same
  // message.
  for (const std::string text : {"A*text*fmt*NULL|", "A*text"}) {
    try {
      TDestOptions::ParseFieldItems(text);
      FAIL() << text;
    } catch (const Error& e) {
      EXPECT_EQ(e.Message(), "TTableDestOptions.LoadFromFile, Parse Fields Error.");
    }
  }
}

}  // namespace
}  // namespace pentra
