// The field map of the destination page: automatic matching, the exchange with the models
// and the page checks.
#include <gtest/gtest.h>

#include "SessionFixture.h"
#include "app/Error.h"
#include "session/FieldMapGrid.h"

namespace pentra {
namespace {

using testing::SessionFixture;

// A source whose columns are id, Order.Date, author/name and note.
struct MapFixture : SessionFixture {
  MapFixture() {
    dest.UseContext(factory->Context());
    source.SetFileName(dir.Write("orders.xml",
                                 "<t><row><id>1</id><Order.Date>2020-01-31</Order.Date><author><name>A</name></author>"
                                 "<note>n</note></row></t>"));
    source.SetDataItem("<t>|<row>");
    // Sublevel 2 reaches the nested author/name, which becomes a column of its own.
    source.Sublevel = 2;
    // AfterLoad reads the file; after it AllColumns lists the four columns checked in the first
    // test.
    source.AfterLoad();
  }
  // Fills a grid with all source columns against the given table fields, lets AutoMatch choose,
  // and returns the table field picked for each source column in column order.
  std::vector<std::string> Matched(const std::vector<std::string>& fields) {
    TFieldMapGrid grid;
    grid.Fill(source.AllColumns(), fields);
    grid.AutoMatch(source, dest);
    std::vector<std::string> matched;
    for (const TFieldMapRow& row : grid.Rows) matched.push_back(row.TableField);
    return matched;
  }
  TXmlSourceOptions source;
  TTableDestOptions dest;
};

TEST(FieldMapGridTest, MatchesByNameThenByPathThenByPosition) {
  MapFixture f;
  ASSERT_EQ(f.source.AllColumns(), std::vector<std::string>({"id", "Order.Date", "author/name", "note"}));
  // ID and NOTE match by name, ORDER_DATE and AUTHOR_NAME by the column's path Order.Date and
  // author/name; EXTRA has no column and is left over.
  EXPECT_EQ(f.Matched({"NOTE", "ORDER_DATE", "ID", "AUTHOR_NAME", "EXTRA"}),
            std::vector<std::string>({"ID", "ORDER_DATE", "AUTHOR_NAME", "NOTE"}));
  // No name fits, but there are four fields for four columns, so they pair by position.
  EXPECT_EQ(f.Matched({"A", "B", "C", "D"}), std::vector<std::string>({"A", "B", "C", "D"}));
  // Five fields for four columns: no position pairing, so every column stays unmatched.
  EXPECT_EQ(f.Matched({"A", "B", "C", "D", "E"}), std::vector<std::string>({"", "", "", ""}));
}

TEST(FieldMapGridTest, DateFieldGetsTheDetectedFormat) {
  MapFixture f;
  // A real table gives ORDER_DATE the DATE type; its sample 2020-01-31 gives the format
  // yyyy-mm-dd.
  testing::RunSql(f.dir.Path("books.db"), "create table orders (ID INTEGER, ORDER_DATE DATE, AUTHOR_NAME TEXT, NOTE TEXT)");
  f.dest.TableOptions().DestTable = "orders";
  f.dest.AfterLoad();
  TFieldMapGrid grid;
  grid.Fill(f.source.AllColumns(), f.dest.TableStruct().DBFieldNames());
  grid.AutoMatch(f.source, f.dest);
  EXPECT_EQ(grid.Rows[1].TableField, "ORDER_DATE");
  EXPECT_EQ(grid.Rows[1].Format, "yyyy-mm-dd");
  // ID is not a date, so it gets no format and keeps the default null marker NULL.
  EXPECT_EQ(grid.Rows[0].Format, "");
  EXPECT_EQ(grid.Rows[0].NullIf, "NULL");
}

// Picking a field detects its format at once; a column whose dates read two ways carries a
// note in its format cell, also when the session is shown again.
TEST(FieldMapGridTest, PickedDateFieldGetsItsFormatAndAnAmbiguityNote) {
  SessionFixture f;
  TXmlSourceOptions source;
  TTableDestOptions dest;
  dest.UseContext(f.factory->Context());
  source.SetFileName(f.dir.Write("d.xml", "<t><r><a>03/04/2021</a><b>x</b></r><r><a>05/06/2021</a><b>y</b></r></t>"));
  source.SetDataItem("<t>|<r>");
  source.AfterLoad();
  testing::RunSql(f.dir.Path("books.db"), "create table d (DAY DATE, NAME TEXT)");
  dest.TableOptions().DestTable = "d";
  dest.AfterLoad();
  TFieldMapGrid grid;
  grid.Fill(source.AllColumns(), dest.TableStruct().DBFieldNames());
  // A text field gets neither a format nor a note.
  grid.PickField(1, "NAME", source, dest);
  EXPECT_EQ(grid.Rows[1].Format, "");
  EXPECT_EQ(grid.Rows[1].FormatNote, "");
  grid.PickField(0, "DAY", source, dest);
  // Both samples fit mm/dd/yyyy and dd/mm/yyyy; mm/dd/yyyy is taken and the note spells out both
  // readings of the first sample.
  EXPECT_EQ(grid.Rows[0].Format, "mm/dd/yyyy");
  EXPECT_NE(grid.Rows[0].FormatNote.find("03/04/2021 reads as 2021-03-04 (mm/dd/yyyy) or 2021-04-03 (dd/mm/yyyy)"),
            std::string::npos);
  // Choosing the other reading by hand still leaves an ambiguity note.
  grid.SetFormat(0, "dd/mm/yyyy", source, dest);
  EXPECT_NE(grid.Rows[0].FormatNote.find("Ambiguous dates"), std::string::npos);
  // Clearing the field drops its note.
  grid.PickField(0, "", source, dest);
  EXPECT_EQ(grid.Rows[0].FormatNote, "");

  grid.PickField(0, "DAY", source, dest);
  // After a save, a fresh grid loaded from the models shows the same format and note.
  grid.SaveToModel(source, dest);
  TFieldMapGrid shown;
  shown.LoadFromModel(source, dest, dest.TableStruct().DBFieldNames());
  EXPECT_EQ(shown.Rows[0].Format, "mm/dd/yyyy");
  EXPECT_NE(shown.Rows[0].FormatNote.find("Ambiguous dates"), std::string::npos);

  shown.SetAllIncluded(false);
  EXPECT_FALSE(shown.Rows[0].Include || shown.Rows[1].Include);
  shown.SetAllIncluded(true);
  EXPECT_TRUE(shown.Rows[0].Include && shown.Rows[1].Include);
}

// A number field's note shows, before the run, a sample that will fail its row or how a
// sample that cannot tell its decimal mark will be read.
TEST(FieldMapGridTest, NumberFieldNotesWhatItsSamplesWillGive) {
  SessionFixture f;
  TXmlSourceOptions source;
  TTableDestOptions dest;
  dest.UseContext(f.factory->Context());
  // Column a holds 1,234, which fits a thousands separator and a decimal comma; b holds abc in its
  // second row; c is text.
  source.SetFileName(f.dir.Write("n.xml", "<t><r><a>1,234</a><b>12</b><c>x</c></r><r><a>7</a><b>abc</b><c>y</c></r></t>"));
  source.SetDataItem("<t>|<r>");
  source.AfterLoad();
  // A is REAL, B INTEGER and C TEXT, so only a and b get number notes.
  testing::RunSql(f.dir.Path("books.db"), "create table n (A REAL, B INTEGER, C TEXT)");
  dest.TableOptions().DestTable = "n";
  dest.AfterLoad();
  TFieldMapGrid grid;
  grid.Fill(source.AllColumns(), dest.TableStruct().DBFieldNames());
  grid.AutoMatch(source, dest);
  EXPECT_NE(grid.Rows[0].FormatNote.find("\"1,234\" can be read with thousands separators or with a decimal mark"),
            std::string::npos) << grid.Rows[0].FormatNote;
  EXPECT_EQ(grid.Rows[1].FormatNote, "Value \"abc\" is not a number: its row will fail");
  EXPECT_EQ(grid.Rows[2].FormatNote, "");
}

TEST(FieldMapGridTest, ModelRoundTripKeepsEachColumnWithItsField) {
  MapFixture f;
  const std::vector<std::string> fields = {"ID", "ORDER_DATE", "AUTHOR_NAME", "NOTE"};
  TFieldMapGrid grid;
  grid.Fill(f.source.AllColumns(), fields);
  grid.AutoMatch(f.source, f.dest);
  grid.Rows[2].Include = false;
  // Row 2 (author/name) is left out and note gets N/A as its null marker.
  grid.Rows[3].NullIf = "N/A";
  grid.SaveToModel(f.source, f.dest);
  // Only included rows are saved: indexes 0, 1 and 3 with their fields, AUTHOR_NAME dropped from
  // both lists.
  EXPECT_EQ(f.source.SelectedIndexes, std::vector<int>({0, 1, 3}));
  EXPECT_EQ(f.dest.FieldNames, std::vector<std::string>({"ID", "ORDER_DATE", "NOTE"}));

  TFieldMapGrid shown;
  // Loading against the full field list shows the left-out row as excluded with no field, and
  // keeps NOTE with its null marker.
  shown.LoadFromModel(f.source, f.dest, fields);
  EXPECT_FALSE(shown.Rows[2].Include);
  EXPECT_EQ(shown.Rows[2].TableField, "");
  EXPECT_EQ(shown.Rows[3].TableField, "NOTE");
  EXPECT_EQ(shown.Rows[3].NullIf, "N/A");
}

TEST(FieldMapGridTest, SelectionSavedInAnotherOrderShowsEachRowsOwnField) {
  struct Case {
    std::vector<std::string> names, fields;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      // every row included, saved from the last column to the first
      {{"note", "author/name", "Order.Date", "id"}, {"NOTE", "AUTHOR_NAME", "ORDER_DATE", "ID"},
       {"ID", "ORDER_DATE", "AUTHOR_NAME", "NOTE"}},
      // two rows, in reverse order, the others left out
      {{"Order.Date", "id"}, {"ORDER_DATE", "ID"}, {"ID", "ORDER_DATE", "", ""}},
  };
  for (const Case& c : cases) {
    MapFixture f;
    // Saved names and fields pair up by position; LoadFromModel must place each field on the row
    // of its named column, whatever order they were saved in.
    f.source.SelectedNames = c.names;
    f.dest.ClearFields();
    for (const std::string& field : c.fields) f.dest.AddLoadedField({field, "", "NULL", false});
    TFieldMapGrid grid;
    // Rows follow the source columns id, Order.Date, author/name, note.
    grid.LoadFromModel(f.source, f.dest, {"ID", "ORDER_DATE", "AUTHOR_NAME", "NOTE"});
    std::vector<std::string> shown;
    for (const TFieldMapRow& row : grid.Rows) shown.push_back(row.TableField);
    EXPECT_EQ(shown, c.shown);
  }
}

TEST(FieldMapGridTest, SavedFieldListShorterThanTheSelectionFailsToShow) {
  MapFixture f;
  // Two selected columns but only one saved field: the lists cannot pair, so LoadFromModel throws.
  f.source.SelectedNames = {"id", "note"};
  f.dest.AddLoadedField({"ID", "", "", false});
  TFieldMapGrid grid;
  EXPECT_THROW(grid.LoadFromModel(f.source, f.dest, {"ID", "NOTE"}), Error);
}

TEST(FieldMapGridTest, PageChecksInOrder) {
  TFieldMapGrid grid;
  // Row 2 has no table field and row 3 repeats row 1's A.
  grid.Rows = {{true, "a", "A", "", "NULL"}, {true, "b", "", "", "NULL"}, {true, "c", "A", "", "NULL"}};
  // Messages count fields from 1 while Row is the 0-based index: field #2 is Rows[1].
  EXPECT_EQ(grid.Check("")->Message, "please config field #2");
  EXPECT_EQ(grid.Check("")->Row, 1);
  grid.Rows[1].TableField = "B";
  EXPECT_EQ(grid.Check("")->Message, "field #3 should not same as field #1 please change it.");
  EXPECT_EQ(grid.Check("")->Row, 2);
  grid.Rows[2].TableField = "C";
  // With fields A, B and C, an update key that names none of them is refused, while C passes.
  EXPECT_EQ(grid.Check("KEY")->Message, "Please check Update Key: KEY");
  EXPECT_FALSE(grid.Check("C").has_value());
  for (TFieldMapRow& row : grid.Rows) row.Include = false;
  // Once no row is included, this is the message reported.
  EXPECT_EQ(grid.Check("")->Message, "please select table fields.");
}

}  // namespace
}  // namespace pentra
