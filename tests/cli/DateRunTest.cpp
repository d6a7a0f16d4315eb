// Dates as real feeds write them, imported by the program: each value is stored as the ISO
// text of the date it means, or its row fails and says why; never a different date.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <random>

#include "CliFixture.h"

namespace pentra::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// A value whose row must fail.
constexpr const char* kFails = "FAILS";

struct DateColumn {
  std::string format;  // the field's date format setting
  std::vector<std::string> values;
};

struct DateRun {
  CliResult result;
  std::map<int, std::string> rows;  // id -> the stored values, "|"-joined (NULL for none)
  std::vector<std::string> log;
  std::string badRows;
};

class DateRunTest : public CliFixture {
protected:
  // Imports one row per value index, with the given date columns D1, D2, ...
  DateRun Import(const std::vector<DateColumn>& columns) const {
    const size_t count = columns.front().values.size();
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rows>\n";
    for (size_t row = 0; row < count; ++row) {
      xml += "  <r><id>" + std::to_string(row + 1) + "</id>";
      for (size_t c = 0; c < columns.size(); ++c) {
        const std::string tag = "d" + std::to_string(c + 1);
        xml += "<" + tag + ">" + columns[c].values[row] + "</" + tag + ">";
      }
      xml += "</r>\n";
    }
    xml += "</rows>\n";
    std::string create = "create table dates (ID INTEGER", indexes = "1", names = "id", fields = "ID*INTEGER**",
                select = "select ID";
    for (size_t c = 0; c < columns.size(); ++c) {
      const std::string n = std::to_string(c + 1);
      create += ", D" + n + " DATETIME";
      indexes += "|" + std::to_string(c + 2);
      names += "|d" + n;
      fields += "|D" + n + "*DATETIME*" + columns[c].format + "*";
      select += ", D" + n;
    }
    fs::remove(Path("dates.db"));
    fs::remove(Path("dates_bad.txt"));
    fs::remove(Path("run.log"));
    Sql("dates.db", create + ")");
    const std::string session =
        Write("dates.xif", "[Load]\r\nConvertType=XmlToTable\r\nSourceType=Xml\r\nDestType=Table\r\n"
                           "SourceFile=" + Write("dates.xml", xml) + "\r\nDataItem=<rows>|<r>\r\nSublevel=1\r\n"
                           "Columns=" + indexes + "\r\nSelectedColumnNames=" + names + "\r\nMapColumns=1\r\n"
                           "DestTable=dates\r\nLoadType=0\r\nDestFields=" + fields + "\r\nErrorsToAllow=0\r\n" +
                           TargetDB(Path("dates.db")));
    DateRun run;
    run.result = Run({"session=" + session, "logfile=" + Path("run.log")});
    for (const std::string& row : Rows("dates.db", select + " from dates order by ID")) {
      const size_t bar = row.find('|');
      run.rows[std::stoi(row.substr(0, bar))] = row.substr(bar + 1);
    }
    run.log = LogMessages("run.log");
    if (Exists("dates_bad.txt")) run.badRows = Read("dates_bad.txt");
    return run;
  }
};

// Every value stored as expected, or its row absent, in the bad-row file, and named in the log.
void ExpectStored(const DateRun& run, const DateColumn& column, const std::vector<std::string>& expected) {
  for (size_t i = 0; i < expected.size(); ++i) {
    const int id = static_cast<int>(i) + 1;
    const std::string& value = column.values[i];
    if (expected[i] == kFails) {
      EXPECT_FALSE(run.rows.contains(id)) << value << " was stored as " << run.rows.at(id);
      EXPECT_THAT(run.badRows, HasSubstr("\"" + std::to_string(id) + "\",\"" + value + "\"")) << value;
      EXPECT_THAT(run.log, Contains(HasSubstr("value \"" + value + "\" is not a date"))) << value;
    } else {
      ASSERT_TRUE(run.rows.contains(id)) << value << " failed: " << run.badRows;
      EXPECT_EQ(run.rows.at(id), expected[i]) << value;
    }
  }
}

TEST_F(DateRunTest, StoresWhatEachFeedValueMeansOrFailsItsRow) {
  struct Case {
    const char* what;
    DateColumn column;
    std::vector<std::string> stored;
  };
  const Case cases[] = {
      // one day/month order per column
      {"detect per record: the regional order, month first", {"detect per record", {"04/02/2024", "25/02/2024"}},
       {"2024-04-02", kFails}},
      {"a sample proves the day first", {"Auto Detect", {"25/02/2024", "04/02/2024", "05/03/2024"}},
       {"2024-02-25", "2024-02-04", "2024-03-05"}},
      {"dashes and slashes follow one order", {"Auto Detect", {"02-04-2024", "25/12/2024", "03/04/2024"}},
       {"2024-04-02", "2024-12-25", "2024-04-03"}},
      {"a value against the proven order", {"Auto Detect", {"25/02/2024", "02/25/2024"}}, {"2024-02-25", kFails}},
      {"a value against the named order", {"dd/mm/yyyy", {"04/02/2024", "02/25/2024"}}, {"2024-02-04", kFails}},
      {"the time keeps the column's order", {"Auto Detect", {"04/02/2024 10:00:00", "12/31/2024 23:59:59"}},
       {"2024-04-02 10:00:00", "2024-12-31 23:59:59"}},
      // dots write the day first
      {"dd.mm.yy", {"Auto Detect", {"15.03.24", "02.01.20"}}, {"2024-03-15", "2020-01-02"}},
      // offsets from UTC stay with the time
      {"offsets", {"detect per record", {"2024-03-05T14:30:00-05:00", "2024-03-05T14:30:00+02:00",
                                         "2024-03-05 14:30:00+0200", "Tue, 05 Mar 2024 14:30:00 -0500"}},
       {"2024-03-05 14:30:00-05:00", "2024-03-05 14:30:00+02:00", "2024-03-05 14:30:00+02:00",
        "2024-03-05 14:30:00-05:00"}},
      // every part zero-padded
      {"padding", {"detect per record", {"3/5/2024", "9:05:07", "2024-3-5 7:08:09"}},
       {"2024-03-05", "09:05:07", "2024-03-05 07:08:09"}},
      // two-digit years by the POSIX pivot
      {"two-digit years", {"mm/dd/yy", {"01/02/85", "12/31/99", "12/31/68", "01/01/69"}},
       {"1985-01-02", "1999-12-31", "2068-12-31", "1969-01-01"}},
      // fractions of 1 to 9 digits, kept
      {"fractions", {"detect per record", {"2024-03-05 14:30:00.1", "2024-03-05T14:30:00.1234+01:00",
                                           "2024-03-05 14:30:00.12345", "2024-03-05 14:30:00.12345678",
                                           "2024-03-05T14:30:00.123456789Z"}},
       {"2024-03-05 14:30:00.1", "2024-03-05 14:30:00.1234+01:00", "2024-03-05 14:30:00.12345",
        "2024-03-05 14:30:00.12345678", "2024-03-05 14:30:00.123456789"}},
      // month words of five languages, whole
      {"month words", {"dd mon yyyy", {"05 mars 2024", "05 Juni 2024", "05 Januar 2024", "05 Mär 2024",
                                       "05 déc. 2024", "05 dic 2024", "05 Marsch 2024"}},
       {"2024-03-05", "2024-06-05", "2024-01-05", "2024-03-05", "2024-12-05", "2024-12-05", kFails}},
      // dotted a.m. and p.m.
      {"day halves", {"detect per record", {"12:05 a.m.", "2:05 p.m.", "03/05/2024 2:05:00 p.m."}},
       {"00:05", "14:05", "2024-03-05 14:05:00"}},
      // a column of periods
      {"periods", {"Auto Detect", {"202401", "201012"}}, {"202401", "201012"}},
      // a year alone is a year; the first days of the spreadsheet calendar are real dates
      {"years", {"Auto Detect", {"2024", "1999"}}, {"2024", "1999"}},
      {"years in a date column", {"yyyy-mm-dd", {"2024-03-05", "2024", "45000"}}, {"2024-03-05", "2024", kFails}},
      {"early dates", {"Auto Detect", {"1900-01-01", "1899-12-31"}}, {"1900-01-01", "1899-12-31"}},
      // impossible dates and no dates
      {"impossible", {"Auto Detect", {"1999-02-28", "1999-02-30", "2023-02-29", "2024-02-29", "hello"}},
       {"1999-02-28", kFails, kFails, "2024-02-29", kFails}},
      // the examples kept as they were
      {"kept", {"detect per record", {"2020-01-02T03:04:05.123Z", "13:45:10", "2020-01", "45000", "12.5", "0.75"}},
       {"2020-01-02 03:04:05.123", "13:45:10", "2020-01", "2023-03-15", "1900-01-11 12:00:00", "18:00:00"}},
      {"a value in the database's form", {"yyyy-mm-dd hh24:mi:ss", {"2022-05-19 07:27:20", "2020-01-02"}},
       {"2022-05-19 07:27:20", "2020-01-02"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DateRun run = Import({c.column});
    const bool anyFails = std::find(c.stored.begin(), c.stored.end(), kFails) != c.stored.end();
    EXPECT_EQ(run.result.exitCode, anyFails ? 1 : 0) << run.result.err;
    ExpectStored(run, c.column, c.stored);
  }
}

TEST_F(DateRunTest, StoredOffsetsAreReadBySqlitesDateFunctions) {
  Import({{"Auto Detect", {"2024-03-05T14:30:00-05:00", "2024-03-05T23:30:00+02:00"}}});
  EXPECT_EQ(Rows("dates.db", "select datetime(D1) from dates order by ID"),
            (std::vector<std::string>{"2024-03-05 19:30:00", "2024-03-05 21:30:00"}));
}

TEST_F(DateRunTest, SaysOnceWhichOrderAColumnWithoutProofTakes) {
  const DateRun run = Import({{"Auto Detect", {"04/02/2024", "05/03/2024", "06/07/2024"}}});
  EXPECT_EQ(run.rows.at(1), "2024-04-02");
  const auto notes = std::count_if(run.log.begin(), run.log.end(), [](const std::string& line) {
    return line.find("are read month first") != std::string::npos;
  });
  EXPECT_EQ(notes, 1);
  EXPECT_THAT(run.log, Contains(HasSubstr("such as 04/02/2024 are read month first (mm/dd)")));
}

}  // namespace
}  // namespace pentra::testing
