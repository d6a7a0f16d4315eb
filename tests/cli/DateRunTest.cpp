// Dates as real feeds write them, imported by the program: each value is stored as the ISO
// text of the date it means, or its row fails and says why; never a different date.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
  // The program runs in the C locale, whose short date writes the month first.
  DateRunTest() {
    if (const char* all = std::getenv("LC_ALL")) savedLocale_ = all;
    ::setenv("LC_ALL", "C", 1);
  }
  ~DateRunTest() override {
    if (savedLocale_) ::setenv("LC_ALL", savedLocale_->c_str(), 1);
    else ::unsetenv("LC_ALL");
  }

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

private:
  std::optional<std::string> savedLocale_;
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
  EXPECT_THAT(run.log, Contains(HasSubstr("Column \"D1\": dates such as 04/02/2024 are read month first (mm/dd)")));
  // detect per record names the first value that reads as two dates
  const DateRun perRecord = Import({{"detect per record", {"2024-01-05", "04/02/2024", "06/07/2024"}}});
  EXPECT_THAT(perRecord.log, Contains(HasSubstr("Column \"D1\": dates such as 04/02/2024 are read month first")));
}

// Generated columns against a reference reading written here, apart from the program: each
// column takes one written form and one day/month order at random; its values are random
// dates and times with random padding, two-digit years, month words of several languages,
// fractions and offsets. The reference reads a value by the column's form with the column's
// order: the first of the first ten values (the program's sample) that has a day above 12
// proves its order; without proof, and for "detect per record", the month comes first.
namespace generated {

enum Role { A, B, Y4, Y2, MON, H, H12, AP, MI, S, F, TZ };

struct Form {
  const char* written;  // the roles in braces, the rest as it stands
  bool dayMonthPair;    // A and B are a day and a month in the column's order
};

const Form kForms[] = {
    {"{A}/{B}/{Y4}", true},
    {"{A}-{B}-{Y4}", true},
    {"{A}/{B}/{Y2}", true},
    {"{A}/{B}/{Y4} {H}:{MI}:{S}", true},
    {"{A}/{B}/{Y4} {H12}:{MI}:{S} {AP}", true},
    {"{A}/{B}/{Y2} {H12}:{MI} {AP}", true},
    {"{A}.{B}.{Y4}", false},
    {"{A}.{B}.{Y2}", false},
    {"{Y4}-{B}-{A}", false},
    {"{Y4}-{B}-{A} {H}:{MI}:{S}", false},
    {"{Y4}-{B}-{A}T{H}:{MI}:{S}.{F}{TZ}", false},
    {"{Y4}-{B}-{A} {H}:{MI}:{S}.{F}", false},
    {"{Y4}/{B}/{A}", false},
    {"{A} {MON} {Y4}", false},
    {"{A}-{MON}-{Y2}", false},
    {"{MON} {A}, {Y4}", false},
    {"{H}:{MI}:{S}", false},
    {"{H12}:{MI}:{S} {AP}", false},
};

// Month words the feeds write, January first.
const std::vector<std::vector<std::string>> kMonthWords = {
    {"Jan", "January", "Januar", "janvier", "enero", "gennaio"},
    {"Feb", "February", "Februar", "févr.", "febrero", "febbraio"},
    {"Mar", "March", "März", "Mär", "mars", "marzo"},
    {"Apr", "April", "avril", "abril", "aprile"},
    {"May", "Mai", "mayo", "maggio"},
    {"Jun", "June", "Juni", "juin", "junio", "giugno"},
    {"Jul", "July", "Juli", "juillet", "julio", "luglio"},
    {"Aug", "August", "août", "agosto"},
    {"Sep", "September", "septembre", "septiembre", "settembre"},
    {"Oct", "October", "Oktober", "octobre", "octubre", "ottobre"},
    {"Nov", "November", "novembre", "noviembre"},
    {"Dec", "December", "Dezember", "déc.", "diciembre", "dicembre"},
};

std::string Padded(int number, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, number);
  return text;
}

// One random value of the form, the day and month placed by the column's order.
std::string Generate(const Form& form, bool dayFirst, std::mt19937& random) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const int year = pick(1950, 2060), month = pick(1, 12);
  const int days[] = {31, (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 29 : 28, 31, 30, 31, 30,
                      31, 31, 30, 31, 30, 31};
  const int day = pick(1, days[month - 1]), hour = pick(0, 23);
  auto maybePadded = [&](int number) { return Padded(number, pick(1, 2)); };
  const bool pair = form.dayMonthPair;
  std::string value;
  for (const char* c = form.written; *c;) {
    if (*c != '{') {
      value += *c++;
      continue;
    }
    const std::string role(c + 1, std::strchr(c, '}'));
    c = std::strchr(c, '}') + 1;
    if (role == "A") value += maybePadded(pair && !dayFirst ? month : day);
    else if (role == "B") value += maybePadded(pair && !dayFirst ? day : month);
    else if (role == "Y4") value += std::to_string(year);
    else if (role == "Y2") value += Padded(year % 100, 2);
    else if (role == "MON") value += kMonthWords[month - 1][pick(0, static_cast<int>(kMonthWords[month - 1].size()) - 1)];
    else if (role == "H") value += maybePadded(hour);
    else if (role == "H12") value += std::to_string(hour % 12 == 0 ? 12 : hour % 12);
    else if (role == "AP") value += std::vector<std::string>{hour < 12 ? "AM" : "PM", hour < 12 ? "am" : "pm", hour < 12 ? "a.m." : "p.m."}[pick(0, 2)];
    else if (role == "MI" || role == "S") value += Padded(pick(0, 59), 2);
    else if (role == "F") {
      const int digits = pick(1, 9);
      for (int i = 0; i < digits; ++i) value += static_cast<char>('0' + pick(0, 9));
    } else if (role == "TZ") {
      const int hours = pick(0, 14), minutes = pick(0, 1) * 30;
      const std::string sign = pick(0, 1) ? "+" : "-";
      const std::vector<std::string> offsets = {"Z", sign + Padded(hours, 2) + ":" + Padded(minutes, 2),
                                                sign + Padded(hours, 2) + Padded(minutes, 2), sign + Padded(hours, 2)};
      value += offsets[pick(0, 3)];
    }
  }
  return value;
}

struct Parts {
  int first = -1, second = -1, year = -1, month = -1, hour = -1, minute = -1, secondOfMinute = -1;
  std::string fraction, offset;
};

// The value taken apart by its form: a regular expression made from the form here.
std::optional<Parts> TakeApart(const Form& form, const std::string& value) {
  std::string expression;
  std::vector<std::string> roles;
  for (const char* c = form.written; *c;) {
    if (*c != '{') {
      if (std::strchr(".()+", *c)) expression += '\\';
      expression += *c++;
      continue;
    }
    const std::string role(c + 1, std::strchr(c, '}'));
    c = std::strchr(c, '}') + 1;
    roles.push_back(role);
    if (role == "Y4") expression += "(\\d{4})";
    else if (role == "Y2" || role == "MI" || role == "S") expression += "(\\d{2})";
    else if (role == "MON") expression += "([^ \\-0-9]+)";
    else if (role == "AP") expression += "([AaPp]\\.?[Mm]\\.?)";
    else if (role == "F") expression += "(\\d{1,9})";
    else if (role == "TZ") expression += "(Z|[+-]\\d{2}(?::?\\d{2})?)";
    else expression += "(\\d{1,2})";
  }
  std::smatch match;
  if (!std::regex_match(value, match, std::regex(expression))) return std::nullopt;
  Parts parts;
  bool afternoon = false, halves = false;
  for (size_t i = 0; i < roles.size(); ++i) {
    const std::string text = match[i + 1];
    const std::string& role = roles[i];
    if (role == "A") parts.first = std::stoi(text);
    else if (role == "B") parts.second = std::stoi(text);
    else if (role == "Y4") parts.year = std::stoi(text);
    else if (role == "Y2") parts.year = std::stoi(text) + (std::stoi(text) >= 69 ? 1900 : 2000);
    else if (role == "MON") {
      for (size_t m = 0; m < kMonthWords.size(); ++m)
        if (std::find(kMonthWords[m].begin(), kMonthWords[m].end(), text) != kMonthWords[m].end()) parts.month = int(m) + 1;
    } else if (role == "H" || role == "H12") parts.hour = std::stoi(text);
    else if (role == "AP") {
      halves = true;
      afternoon = text[0] == 'P' || text[0] == 'p';
    } else if (role == "MI") parts.minute = std::stoi(text);
    else if (role == "S") parts.secondOfMinute = std::stoi(text);
    else if (role == "F") parts.fraction = text;
    else if (role == "TZ" && text != "Z") {
      const std::string digits = text.substr(1, 2) + (text.size() > 3 ? text.substr(text.size() - 2) : "00");
      parts.offset = text.substr(0, 1) + digits.substr(0, 2) + ":" + digits.substr(2);
    }
  }
  if (halves) parts.hour = parts.hour % 12 + (afternoon ? 12 : 0);
  return parts;
}

// What the reference stores for the value, nothing when its row must fail.
std::optional<std::string> Reference(const Form& form, const std::string& value, bool dayFirst) {
  std::optional<Parts> parts = TakeApart(form, value);
  if (!parts) return std::nullopt;
  int day = parts->first, month = parts->month;
  if (month < 0 && parts->second >= 0) {
    const bool swap = form.dayMonthPair && !dayFirst;
    day = swap ? parts->second : parts->first;
    month = swap ? parts->first : parts->second;
  }
  std::string text;
  if (parts->year >= 0) {
    const bool leap = parts->year % 4 == 0 && (parts->year % 100 != 0 || parts->year % 400 == 0);
    const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > days[month - 1]) return std::nullopt;
    text = Padded(parts->year, 4) + "-" + Padded(month, 2) + "-" + Padded(day, 2);
  }
  if (parts->hour >= 0) {
    if (!text.empty()) text += " ";
    text += Padded(parts->hour, 2) + ":" + Padded(parts->minute, 2);
    if (parts->secondOfMinute >= 0) text += ":" + Padded(parts->secondOfMinute, 2);
    if (!parts->fraction.empty()) text += "." + parts->fraction;
    text += parts->offset;
  }
  return text;
}

// The column's order as the reference sees it: the first sample value with a day above 12
// proves it; else the month comes first.
bool ReferenceDayFirst(const Form& form, const std::vector<std::string>& values, bool fromSample) {
  if (!form.dayMonthPair || !fromSample) return false;
  for (size_t i = 0; i < std::min<size_t>(values.size(), 10); ++i) {
    const std::optional<Parts> parts = TakeApart(form, values[i]);
    if (parts && parts->first > 12) return true;
    if (parts && parts->second > 12) return false;
  }
  return false;
}

}  // namespace generated

TEST_F(DateRunTest, StoresWhatAnIndependentReadingOfGeneratedDatesGivesOrFailsTheRow) {
  using namespace generated;
  std::mt19937 random(2);
  constexpr size_t kRuns = 6, kColumns = 5, kRows = 40;
  size_t stored = 0, failed = 0;
  for (size_t round = 0; round < kRuns; ++round) {
    std::vector<DateColumn> columns;
    std::vector<std::vector<std::optional<std::string>>> expected;
    for (size_t c = 0; c < kColumns; ++c) {
      const Form& form = kForms[std::uniform_int_distribution<size_t>(0, std::size(kForms) - 1)(random)];
      const bool dayFirst = std::uniform_int_distribution<int>(0, 1)(random) == 1;
      const bool perRecord = std::uniform_int_distribution<int>(0, 2)(random) == 0;
      DateColumn column{perRecord ? "detect per record" : "Auto Detect", {}};
      for (size_t row = 0; row < kRows; ++row) column.values.push_back(Generate(form, dayFirst, random));
      const bool readDayFirst = ReferenceDayFirst(form, column.values, !perRecord);
      std::vector<std::optional<std::string>> readings;
      for (const std::string& value : column.values) readings.push_back(Reference(form, value, readDayFirst));
      columns.push_back(std::move(column));
      expected.push_back(std::move(readings));
    }
    const DateRun run = Import(columns);
    for (size_t row = 0; row < kRows; ++row) {
      const int id = static_cast<int>(row) + 1;
      std::string values, joined;
      bool fails = false;
      for (size_t c = 0; c < kColumns; ++c) {
        values += " " + columns[c].format + ": " + columns[c].values[row] + ";";
        fails = fails || !expected[c][row];
        joined += (c ? "|" : "") + expected[c][row].value_or("");
      }
      if (fails) {
        ++failed;
        EXPECT_FALSE(run.rows.contains(id)) << values << " stored as " << run.rows.at(id);
        EXPECT_THAT(run.badRows, HasSubstr("\"" + std::to_string(id) + "\",")) << values;
      } else {
        ++stored;
        ASSERT_TRUE(run.rows.contains(id)) << values << "\n" << run.badRows;
        EXPECT_EQ(run.rows.at(id), joined) << values;
      }
    }
  }
  // Both outcomes occur, so neither side of the comparison is left untested.
  EXPECT_GT(stored, 0u);
  EXPECT_GT(failed, 0u);
}

}  // namespace
}  // namespace pentra::testing
