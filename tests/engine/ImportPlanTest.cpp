// The import plan of small sessions: the write mode, key columns and statements; each
// column's binding, resolved date format, decimal mark and NULL marker.
#include <gtest/gtest.h>

#include "app/Error.h"
#include "engine/ImportPlan.h"

namespace pentra {
namespace {

// A session writing into T(ID INTEGER, NAME TEXT, PRICE REAL, BORN DATETIME, OK BOOLEAN).
TImportPlanSource Session(std::vector<std::string> fields, std::string loadType = "Append", std::string key = "") {
  TImportPlanSource source;
  source.dbType = "Sqlite";
  source.table = "T";
  source.loadType = std::move(loadType);
  source.updateKey = std::move(key);
  source.fields = std::move(fields);
  source.tableColumns = {{"ID", TFieldType::ftInteger, "INTEGER"},
                         {"NAME", TFieldType::ftMemo, "TEXT"},
                         {"PRICE", TFieldType::ftFloat, "REAL"},
                         {"BORN", TFieldType::ftDateTime, "DATETIME"},
                         {"OK", TFieldType::ftBoolean, "BOOLEAN"}};
  return source;
}

TSampleRows Samples(std::initializer_list<std::vector<std::string>> rows) { return TSampleRows(rows); }

TEST(ImportPlan, WriteModeKeyColumnsAndStatementPerLoadType) {
  struct Case {
    const char* loadType;
    TWriteMode mode;
    std::vector<std::string> keys;
    const char* writeSql;
  };
  const Case cases[] = {
      {"Append", TWriteMode::Append, {}, "insert into [T] ([ID],[NAME]) \r\n  values (:p_ID_0,:p_NAME_0) "},
      {"Replace", TWriteMode::Replace, {}, "insert into [T] ([ID],[NAME]) \r\n  values (:p_ID_0,:p_NAME_0) "},
      {"Update", TWriteMode::Update, {"id"}, "update [T] set [NAME]=:p_NAME_0\r\nwhere [ID]=:p_ID_0 "},
      {"Upsert", TWriteMode::Upsert, {"id"}, "INSERT OR REPLACE INTO [T] ([ID],[NAME])\r\nVALUES (:p_ID_0,:p_NAME_0)"},
      {"no such mode", TWriteMode::Append, {}, "insert into [T] ([ID],[NAME]) \r\n  values (:p_ID_0,:p_NAME_0) "},
  };
  for (const Case& c : cases) {
    const TImportPlan plan = MakeImportPlan(Session({"ID", "NAME"}, c.loadType, "id"));
    EXPECT_EQ(plan.writeMode, c.mode) << c.loadType;
    EXPECT_EQ(plan.keyColumns, c.keys) << c.loadType;
    EXPECT_EQ(plan.WriteSql(), c.writeSql) << c.loadType;
    EXPECT_EQ(plan.sql.clear, "delete from [T]");
    EXPECT_EQ(plan.sql.create, "create table [T] ([ID] INTEGER, [NAME] TEXT)");
  }
}

TEST(ImportPlan, UpdateWithoutItsKeyAmongTheFieldsHasNoPlan) {
  for (const char* key : {"", "PRICE"}) {
    try {
      MakeImportPlan(Session({"ID", "NAME"}, "Update", key));
      ADD_FAILURE() << "a plan for key " << key;
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()),
                "Update key \"" + std::string(key) + "\" is not one of the fields to write; nothing was written.");
    }
  }
  // Upsert lets the table's own keys decide, and a key the fields lack leaves no update text.
  const TImportPlan upsert = MakeImportPlan(Session({"ID", "NAME"}, "Upsert", "PRICE"));
  EXPECT_EQ(upsert.keyColumns, std::vector<std::string>{"PRICE"});
  EXPECT_EQ(upsert.sql.update, "");
}

// What the plan says of each written column, in the reader's column order.
struct ColumnFacts {
  std::string name;
  int sourceColumn;
  TValueBinding binding;
  TFieldType fieldType;
};

TEST(ImportPlan, ColumnsInReaderOrderBoundByTheirTableTypes) {
  TImportPlanSource source = Session({"OK", "BORN", "PRICE", "NAME", "ID", "GONE"});
  source.tableColumns.push_back({"SMALL", TFieldType::ftShortint, "TINYINT"});
  source.tableColumns.push_back({"BIG", TFieldType::ftLargeint, "BIGINT"});
  source.tableColumns.push_back({"DATA", TFieldType::ftBlob, "BLOB"});
  source.fields.insert(source.fields.end(), {"SMALL", "big", "DATA"});
  const TImportPlan plan = MakeImportPlan(source);
  const std::vector<ColumnFacts> expected = {
      {"OK", 0, TValueBinding::Boolean, TFieldType::ftBoolean},
      {"BORN", 1, TValueBinding::Date, TFieldType::ftDateTime},
      {"PRICE", 2, TValueBinding::Float, TFieldType::ftFloat},
      {"NAME", 3, TValueBinding::Text, TFieldType::ftMemo},
      {"ID", 4, TValueBinding::Integer, TFieldType::ftInteger},
      // a field the table lacks is written as text: the database names it when the statement is prepared
      {"GONE", 5, TValueBinding::Text, TFieldType::ftUnknown},
      {"SMALL", 6, TValueBinding::Integer, TFieldType::ftShortint},
      {"big", 7, TValueBinding::LargeInteger, TFieldType::ftLargeint},
      {"DATA", 8, TValueBinding::Blob, TFieldType::ftBlob},
  };
  ASSERT_EQ(plan.columns.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const TPlanColumn& column = plan.columns[i];
    EXPECT_EQ(column.name, expected[i].name);
    EXPECT_EQ(column.sourceColumn, expected[i].sourceColumn) << column.name;
    EXPECT_EQ(column.binding, expected[i].binding) << column.name;
    EXPECT_EQ(column.fieldType, expected[i].fieldType) << column.name;
  }
  EXPECT_EQ(plan.Column(5).declaredType, "");
  EXPECT_TRUE(plan.HasLargeObjects());
}

TEST(ImportPlan, DateFormatsResolvedOnceForTheRun) {
  struct Case {
    const char* format;                // the session's format
    std::optional<TSampleRows> samples;
    const char* resolved;              // the plan's format
    bool named;                        // the setting found the format in the table
    bool perValue;
  };
  const Case cases[] = {
      {"dd/mm/yyyy", std::nullopt, "dd/mm/yyyy", true, false},
      {"yyyy-mm-dd hh24:mi:ss", Samples({{"31/12/2020"}}), "yyyy-mm-dd hh24:mi:ss", true, false},
      {"auto detect", Samples({{"31/12/2020"}, {"01/02/2021"}}), "dd/mm/yyyy", true, false},
      {"auto detect", Samples({{"12/31/2020"}}), "mm/dd/yyyy", true, false},
      // without samples the session's words stay: no format of the table has that name
      {"auto detect", std::nullopt, "auto detect", false, false},
      {"detect per record", Samples({{"31/12/2020"}}), "detect per record", false, true},
  };
  for (const Case& c : cases) {
    TImportPlanSource source = Session({"BORN"});
    source.dateFormats.SetValue("BORN", c.format);
    source.samples = c.samples;
    const TImportPlan plan = MakeImportPlan(source);
    const TPlanColumn& born = plan.Column(0);
    EXPECT_EQ(born.binding, TValueBinding::Date);
    EXPECT_EQ(born.dateFormat, c.resolved) << c.format;
    EXPECT_EQ(born.date.format != TDateFormatParser::kNoFormat, c.named) << c.format;
    EXPECT_EQ(born.date.detectPerValue, c.perValue) << c.format;
    EXPECT_EQ(born.date.column, "BORN");
  }
}

TEST(ImportPlan, DecimalMarkSettledByTheFirstSampleThatShowsOne) {
  struct Case {
    TSampleRows samples;
    TDecimalMark mark;
    const char* sample;
  };
  const Case cases[] = {
      {Samples({{"1,5"}, {"2.5"}}), TDecimalMark::Comma, "1,5"},
      {Samples({{"7"}, {"1.234.567"}, {"1,5"}}), TDecimalMark::Comma, "1.234.567"},
      {Samples({{"N/A"}, {"1,234.50"}}), TDecimalMark::FullStop, "1,234.50"},
      // "1,234" is thousands or a decimal comma: it settles nothing, the run's values will
      {Samples({{"1,234"}, {"abc"}, {""}}), TDecimalMark::Unknown, ""},
      {Samples({}), TDecimalMark::Unknown, ""},
  };
  for (const Case& c : cases) {
    TImportPlanSource source = Session({"PRICE"});
    source.samples = c.samples;
    const TImportPlan plan = MakeImportPlan(source);
    const TPlanColumn& price = plan.Column(0);
    EXPECT_EQ(price.decimalMark, c.mark) << c.sample;
    EXPECT_EQ(price.decimalMarkSample, c.sample);
  }
}

TEST(ImportPlan, NullMarkersPerColumnIgnoringCase) {
  TImportPlanSource source = Session({"ID", "NAME"});
  source.nullMarkers.SetValue("name", "n/a");
  const TImportPlan plan = MakeImportPlan(source);
  EXPECT_EQ(plan.Column(1).nullMarker, "n/a");
  EXPECT_TRUE(plan.Column(1).IsNullMarker("N/A"));
  EXPECT_FALSE(plan.Column(1).IsNullMarker("n/a "));
  EXPECT_FALSE(plan.Column(0).IsNullMarker(""));  // no marker: an empty text is no marker
}

// An SQL script without a catalogue: the samples name the date and number columns, unless
// the source typed its numbers.
TEST(ImportPlan, ScriptWithoutCatalogueTakesItsFormatsFromTheSamples) {
  TImportPlanSource source;
  source.dbType = "Sqlite";
  source.table = "T";
  source.fields = {"WHEN", "AMOUNT", "CODE"};
  source.dateFormats.SetValue("CODE", "dd/mm/yyyy");  // the samples decide instead
  source.formatsFromSamples = true;
  source.samples = Samples({{"2020-12-31", "1,5", "007"}});
  TImportPlan plan = MakeImportPlan(source);
  EXPECT_EQ(plan.Column(0).binding, TValueBinding::Date);
  EXPECT_EQ(plan.Column(0).dateFormat, "yyyy-mm-dd");
  EXPECT_EQ(plan.Column(1).binding, TValueBinding::Number);
  EXPECT_EQ(plan.Column(1).decimalMark, TDecimalMark::Comma);
  EXPECT_EQ(plan.Column(2).binding, TValueBinding::Number);
  EXPECT_EQ(plan.sql.create, "create table [T] ([WHEN], [AMOUNT], [CODE])");

  source.numericFields = {"CODE"};
  plan = MakeImportPlan(source);
  EXPECT_EQ(plan.Column(1).binding, TValueBinding::Text);
  EXPECT_EQ(plan.Column(2).binding, TValueBinding::Number);
}

TEST(ImportPlan, UnknownDatabaseKindHasNoPlan) {
  TImportPlanSource source = Session({"ID"});
  source.dbType = "Oracle";
  EXPECT_THROW(MakeImportPlan(source), Error);
}

}  // namespace
}  // namespace pentra
