// The record structures real feeds have, read by the document reader and by the streaming
// reader: each gives the rows a person reading the XML expects, the same both ways. The
// worked orders example keeps its rows at sublevel 1, sublevel 3 and with a record-on path.
#include <gtest/gtest.h>

#include "ReaderTrace.h"
#include "TempDir.h"

namespace pentra {
namespace {

using testing::TempDir;
using Names = std::vector<std::string>;
using Rows = std::vector<std::vector<std::string>>;

// Like the trace setup, plus the columns the session names, which Read hands to SetNamedColumns;
// an empty list, as in a preview, names none.
struct Setup {
  std::string recordPath;
  int sublevel = 1;
  std::string recordOnPath;
  Names named;  // the columns the session names
};

// One reading's result: the column names, each row's values in column order, and the log.
struct Reading {
  Names columns;
  Rows rows;
  // Every line the run log got during Open, the row loop and Close.
  std::vector<std::string> log;
};

// Reads every row as the row loop does; streamed readers read a few bytes at a time.
Reading Read(const std::string& path, const Setup& setup, bool streamed) {
  // No error is caught, so an Open failure reaches the caller, as the test of a record path that
  // reaches nothing needs.
  TXmlReader reader;
  reader.SetRecordPath(setup.recordPath);
  reader.SetSublevel(setup.sublevel);
  reader.SetRecordOnPath(setup.recordOnPath);
  reader.SetNamedColumns(setup.named);
  // Streamed blocks of 7 bytes split the tags and values of these small files across many blocks.
  reader.SetStreamed(streamed, {7, 4096});
  test::LoggedLines log(TLog::CmdLine());
  reader.SetFileName(path);
  reader.Open();
  Reading reading;
  for (int i = 0; i < reader.GetFieldCount(); ++i) reading.columns.push_back(reader.GetFieldName(i));
  const int count = reader.GetRecordCount();
  // GotoIndex(1) runs only when there are rows, and the loop stops once the record number passes
  // the count.
  if (count > 0) reader.GotoIndex(1);
  while (reader.HasNext() && reader.GetRecNo() <= count) {
    std::vector<std::string>& row = reading.rows.emplace_back();
    for (int i = 0; i < reader.GetFieldCount(); ++i) row.push_back(reader.GetValue(i));
    reader.Next();
  }
  reader.Close();
  // The lines are copied after Close, so what Close logs is kept too.
  reading.log = log.lines;
  return reading;
}

// Two orders, each with an id attribute, a customer and two lines of sku and qty: order 1 has
// lines A 2 and B 5, order 2 has C 1 and D 4.
const std::string kOrders =
    "<orders><order id=\"1\"><customer>Ann</customer><lines><line><sku>A</sku><qty>2</qty></line>"
    "<line><sku>B</sku><qty>5</qty></line></lines></order><order id=\"2\"><customer>Bob</customer><lines>"
    "<line><sku>C</sku><qty>1</qty></line><line><sku>D</sku><qty>4</qty></line></lines></order></orders>";

// Every record has n; only the last three (i > count-3) get a late child, so Records(13, "x")
// gives late values x11, x12 and x13 from record 11 on.
std::string Records(int count, const std::string& late) {
  std::string xml = "<r>";
  for (int i = 1; i <= count; ++i)
    xml += "<rec><n>" + std::to_string(i) + "</n>" + (i > count - 3 ? "<late>" + late + std::to_string(i) + "</late>" : "") +
           "</rec>";
  return xml + "</r>";
}

// One order with count lines; only line noteAt has a note, so Lines(11, 11) first shows note in
// the eleventh line.
std::string Lines(int count, int noteAt) {
  std::string xml = "<r><o id=\"1\"><lines>";
  for (int i = 1; i <= count; ++i)
    xml += "<line><sku>s" + std::to_string(i) + "</sku>" + (i == noteAt ? "<note>late</note>" : "") + "</line>";
  return xml + "</lines></o></r>";
}

// 600 distinct children c0 to c599 come first, then 200 interleaved a and b pairs; duplicates give
// their first value, so the row ends a0, b0.
std::string WideRecord() {
  std::string xml = "<r><rec>";
  for (int i = 0; i < 600; ++i) xml += "<c" + std::to_string(i) + ">" + std::to_string(i) + "</c" + std::to_string(i) + ">";
  for (int i = 0; i < 200; ++i) xml += "<a>a" + std::to_string(i) + "</a><b>b" + std::to_string(i) + "</b>";
  return xml + "</rec></r>";
}

// A case's file is read both ways, each reading checked against the same columns and rows.
struct ShapeCase {
  const char* name;
  std::string xml;
  Setup setup;
  Names columns;  // empty: not checked (many)
  Rows rows;
};

// For every case both readers must give the listed rows, the same whichever reads.
TEST(RecordShapes, EachStructureGivesTheRowsItsXmlMeansThroughBothReaders) {
  Rows wideRow(1);
  for (int i = 0; i < 600; ++i) wideRow[0].push_back(std::to_string(i));
  wideRow[0].push_back("a0");
  wideRow[0].push_back("b0");
  Rows thirteen;
  // Rows 1 to 10 have an empty late column; rows 11 to 13 show x11 to x13.
  for (int i = 1; i <= 13; ++i) thirteen.push_back({std::to_string(i), i > 10 ? "x" + std::to_string(i) : ""});
  Rows elevenLines;
  // Every line carries the order id 1 and its sku; only the eleventh has the note "late".
  for (int i = 1; i <= 11; ++i) elevenLines.push_back({"1", "s" + std::to_string(i), i == 11 ? "late" : ""});

  // At sublevel 3 each order keeps the sku and qty of its last line, B 5 for order 1 and D 4 for
  // order 2. With the record-on path lines/line at sublevel 2, each of the four lines is its own
  // row.
  const std::vector<ShapeCase> cases = {
      // the worked example
      {"orders, sublevel 1", kOrders, {"<orders>|<order>", 1}, {"id", "customer"}, {{"1", "Ann"}, {"2", "Bob"}}},
      {"orders, sublevel 3: each order with its last line", kOrders, {"<orders>|<order>", 3},
       {"id", "customer", "lines/line/sku", "lines/line/qty"}, {{"1", "Ann", "B", "5"}, {"2", "Bob", "D", "4"}}},
      {"orders, record-on lines/line", kOrders, {"<orders>|<order>", 2, "lines/line"},
       {"id", "customer", "lines/line/sku", "lines/line/qty"},
       {{"1", "Ann", "A", "2"}, {"1", "Ann", "B", "5"}, {"2", "Bob", "C", "1"}, {"2", "Bob", "D", "4"}}},
      // a sub-record never borrows a sibling's value
      {"a line without a quantity shows none",
       "<orders><order id=\"1\"><customer>Ann</customer><line><sku>A</sku><qty>2</qty></line>"
       "<line><sku>B</sku></line></order></orders>",
       {"<orders>|<order>", 2, "line"}, {"id", "customer", "line/sku", "line/qty"},
       {{"1", "Ann", "A", "2"}, {"1", "Ann", "B", ""}}},
      {"at sublevel 3 a later line does not fill an earlier one",
       "<orders><order id=\"1\"><lines><line><sku>A</sku></line><line><sku>B</sku><qty>5</qty></line></lines>"
       "</order></orders>",
       {"<orders>|<order>", 3, "lines/line"}, {"id", "lines/line/sku", "lines/line/qty"},
       {{"1", "A", ""}, {"1", "B", "5"}}},
      {"sublevel 3 without a record-on path: the last line whole, not a mix",
       "<orders><order id=\"1\"><lines><line><sku>A</sku><qty>2</qty></line><line><sku>B</sku></line></lines>"
       "</order></orders>",
       {"<orders>|<order>", 3}, {"id", "lines/line/sku", "lines/line/qty"}, {{"1", "B", ""}}},
      // sub-record columns from every scanned record and all of its sub-records
      {"a first order with empty lines",
       "<orders><order id=\"1\"><lines/></order><order id=\"2\"><lines><line><sku>A</sku><qty>1</qty></line>"
       "</lines></order></orders>",
       {"<orders>|<order>", 2, "lines/line"}, {"id", "lines", "lines/line/sku", "lines/line/qty"},
       {{"1", "", "", ""}, {"2", "", "A", "1"}}},
      {"an element first met in a later order's lines",
       "<orders><order id=\"1\"><lines><line><sku>A</sku></line></lines></order><order id=\"2\"><lines>"
       "<line><sku>B</sku><gift>yes</gift></line></lines></order></orders>",
       {"<orders>|<order>", 2, "lines/line"}, {"id", "lines/line/sku", "lines/line/gift"},
       {{"1", "A", ""}, {"2", "B", "yes"}}},
      {"an element first met in the 11th line", Lines(11, 11), {"<r>|<o>", 1, "lines/line"},
       {"id", "lines/line/sku", "lines/line/note"}, elevenLines},
      // the session's columns are read from every record
      {"a named column first met in record 11", Records(13, "x"), {"<r>|<rec>", 1, "", {"n", "late"}},
       {"n", "late"}, thirteen},
      // every child is visited
      {"repeated children apart, as RSS items have them",
       "<rss><r><category>X</category><title>T1</title><link>L1</link><category>Y</category></r></rss>",
       {"<rss>|<r>"}, {"category", "title", "link"}, {{"X", "T1", "L1"}}},
      {"600 distinct children and interleaved names", WideRecord(), {"<r>|<rec>"}, {}, wideRow},
      // records under every container
      {"orders in two batches",
       "<orders><batch><order id=\"1\"/><order id=\"2\"/></batch><batch><order id=\"3\"/></batch></orders>",
       {"<orders>|<batch>|<order>"}, {"id"}, {{"1"}, {"2"}, {"3"}}},
      {"lines in two groups of one order",
       "<orders><order id=\"1\"><lines><line><sku>A</sku></line></lines><lines><line><sku>B</sku></line>"
       "</lines></order></orders>",
       {"<orders>|<order>", 1, "lines/line"}, {"id", "lines/line/sku"}, {{"1", "A"}, {"1", "B"}}},
      // the first record is one like any other
      {"a first order without lines",
       "<orders><order id=\"1\"/><order id=\"2\"><lines><line><sku>A</sku></line></lines></order></orders>",
       {"<orders>|<order>", 1, "lines/line"}, {"id", "lines/line/sku"}, {{"1", ""}, {"2", "A"}}},
      // records are elements of the record's name
      {"another prefix is another name",
       "<feed><x:r><v>1</v></x:r><y:r><v>2</v></y:r><x:r><v>3</v></x:r></feed>", {"<feed>|<x:r>"}, {"v"},
       {{"1"}, {"3"}}},
      {"an attribute of the container named like the records",
       "<feed r=\"spurious\"><r><v>1</v></r></feed>", {"<feed>|<r>"}, {"v"}, {{"1"}}},
      // duplicate children: the first value
      {"two phones", "<p><person><name>Ann</name><phone>111</phone><phone>222</phone></person></p>",
       {"<p>|<person>"}, {"name", "phone"}, {{"Ann", "111"}}},
      {"an attribute and a child of the same name: the child",
       "<p><person id=\"attr\"><id>child</id></person></p>", {"<p>|<person>"}, {"id"}, {{"child"}}},
  };
  TempDir dir;
  int n = 0;
  for (const ShapeCase& c : cases) {
    // Each case gets its own file, numbered in order, read once whole and once streamed.
    const std::string path = dir.Write("shape" + std::to_string(++n) + ".xml", c.xml);
    for (const bool streamed : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (streamed ? ", streamed" : ", whole document"));
      const Reading reading = Read(path, c.setup, streamed);
      // Columns are compared only where the case lists them; rows always are.
      if (!c.columns.empty()) EXPECT_EQ(reading.columns, c.columns);
      EXPECT_EQ(reading.rows, c.rows);
    }
  }
}

// What the reading leaves out is told once: per column, per name.
TEST(RecordShapes, WhatIsLeftOutIsToldOncePerColumn) {
  TempDir dir;
  // The first person has both an attribute id and a child id plus two phones, and the second has
  // two phones. The y:person and z:person elements carry another prefix.
  const std::string path = dir.Write(
      "people.xml",
      "<p><person id=\"a1\"><id>1</id><phone>111</phone><phone>222</phone></person>"
      "<person><id>2</id><phone>333</phone><phone>444</phone></person>"
      "<y:person><id>3</id></y:person><z:person/><y:person/></p>");
  for (const bool streamed : {false, true}) {
    SCOPED_TRACE(streamed ? "streamed" : "whole document");
    // The setup names only the record path, so sublevel 1 and no record-on path are used.
    const Reading reading = Read(path, {"<p>|<person>"}, streamed);
    // Only the two person elements are records, each with its first phone.
    EXPECT_EQ(reading.rows, (Rows{{"1", "111"}, {"2", "333"}}));
    std::vector<std::string> told;
    // Each log line is reduced to what it tells: phone, id, or the prefix message from its first
    // '<' on. Sorted, the list must hold one entry each, so a repeated message, such as one per
    // y:person, would fail.
    for (const std::string& line : reading.log) {
      if (line.find("phone") != std::string::npos) told.push_back("phone");
      if (line.find("attribute and a child element") != std::string::npos) told.push_back("id");
      if (line.find("prefix differs") != std::string::npos) told.push_back(line.substr(line.find('<')));
    }
    std::sort(told.begin(), told.end());
    EXPECT_EQ(told, (std::vector<std::string>{
                        "<y:person> are no records of the record path \"<p>|<person>\" (the prefix differs); they are skipped",
                        "<z:person> are no records of the record path \"<p>|<person>\" (the prefix differs); they are skipped",
                        "id", "phone"}));
    // Each line about phone must also mention the child table.
    for (const std::string& line : reading.log)
      if (line.find("phone") != std::string::npos) EXPECT_NE(line.find("child table"), std::string::npos) << line;
  }
}

// A record path that reaches no element names itself, where the session's columns cannot be read.
TEST(RecordShapes, RecordPathThatReachesNothingIsNamed) {
  TempDir dir;
  // The file's one record is <item>, so <feed>|<order> reaches nothing.
  const std::string path = dir.Write("feed.xml", "<feed><item><v>1</v></item></feed>");
  for (const bool streamed : {false, true}) {
    SCOPED_TRACE(streamed ? "streamed" : "whole document");
    try {
      // Named columns with a path that reaches no element: Open must throw, so reaching FAIL means
      // no error came.
      Read(path, {"<feed>|<order>", 1, "", {"id", "customer"}}, streamed);
      FAIL() << "no error";
    } catch (const std::exception& e) {
      // The message names both the record path and the file.
      EXPECT_EQ(std::string(e.what()), "The record path \"<feed>|<order>\" reaches no element of the file \"" + path +
                                           "\": no record is found, so none of the selected columns can be read");
    }
    // without named columns (a preview) the container stands in, as always
    EXPECT_EQ(Read(path, {"<feed>|<order>", 2}, streamed).rows, (Rows{{"1"}}));
  }
}

}  // namespace
}  // namespace pentra
